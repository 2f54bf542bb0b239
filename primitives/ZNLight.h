#pragma once
// The light set of a model: an owned array of light records. The model serialises it through
// the two-argument Serialize with the file version; the framework's own Serialize does nothing.
#include <memory>

#include "CObject.h"
#include "LightRecord.h"

class ZNLight : public CObject {
    DECLARE_SERIAL(ZNLight)
public:
    static constexpr UINT kSchema = 19;

    ZNLight();
    ZNLight(const ZNLight&) = delete;
    ZNLight& operator=(const ZNLight&) = delete;
    ~ZNLight() override;

    void Serialize(CArchive& ar) override;
    // WORD count, then count light records. Files before version 19 have no light set: nothing
    // is read. A load replaces the set only once every record has been read.
    void Serialize(CArchive& ar, int fileVersion);

    int GetCount() const { return count; }
    // Replaces the set with n default records (none for n below 1; at most 0xFFFF, what the
    // stored count can hold).
    void SetCount(int n);
    CLightRecord* GetLight(int index);  // null outside 0..count-1
    const CLightRecord* GetLight(int index) const;

private:
    WORD count = 0;
    std::unique_ptr<CLightRecord[]> lights;
};
