#pragma once
// One light of a model's light set: ambient, diffuse and specular colours, three further
// factors and a flag.
#include "CObject.h"
#include "GLColor.h"

class CLightRecord : public CObject {
public:
    // The first file version that stores lights.
    static constexpr int kFirstStoredVersion = 19;
    static constexpr int kRecordBytes = 60;

    CLightRecord();
    CLightRecord(const CLightRecord&) = default;
    CLightRecord& operator=(const CLightRecord&) = default;
    ~CLightRecord() override;

    using CObject::Serialize;
    // 60 bytes: the three colours, then the three factors (the flag is not stored). Files before
    // version 19 have no record: nothing is read.
    void Serialize(CArchive& ar, int fileVersion);

    CGLColor colors[3];
    float factors[3];
    int flag;
};
