#pragma once
// The material of a section: ambient, diffuse and specular colours and a shininess. Component
// indices 0..2 are the three colours and 3 is the shininess.
#include "CObject.h"
#include "GLColor.h"

class CMaterial : public CObject {
public:
    static constexpr int kAmbient = 0;
    static constexpr int kDiffuse = 1;
    static constexpr int kSpecular = 2;
    static constexpr int kShininess = 3;
    // The first file version whose sections carry a material record.
    static constexpr int kFirstStoredVersion = 18;

    CMaterial();
    CMaterial(const CMaterial&) = default;
    CMaterial& operator=(const CMaterial&) = default;
    ~CMaterial() override;

    bool SetColor(int index, float r, float g, float b);  // false also for an index outside 0..2
    void GetComponent(int index, float* out) const;
    // A negative index sets ambient and diffuse from the same four floats.
    void SetComponent(int index, const float* in);
    bool Assign(const CMaterial& o);  // true when anything differed
    void GetMidColor(CGLColor& out) const;

    using CObject::Serialize;
    // 48 bytes: the three colours (the shininess is not stored). Files before version 18 have
    // no record: nothing is read and the material keeps its values.
    void Serialize(CArchive& ar, int fileVersion);

    CGLColor colors[3];
    float shininess;
};
