/*
 * Owns a model's light records as an array with a matching count, and stores or loads them through
 * the versioned Serialize. The array and the count change together, and the array is null when the
 * count is 0.
 */
#include "ZNLight.h"

#include "CArchive.h"

#include <algorithm>

namespace {

constexpr int kMaxCount = 0xFFFF;

}  // namespace

IMPLEMENT_SERIAL(ZNLight, CObject, VERSIONABLE_SCHEMA | ZNLight::kSchema)

ZNLight::ZNLight() = default;

ZNLight::~ZNLight() = default;

void ZNLight::Serialize(CArchive&) {}

CLightRecord* ZNLight::GetLight(int index) {
    // The const overload holds the range check; casting const away is legitimate because this
    // object is not const here.
    return const_cast<CLightRecord*>(static_cast<const ZNLight*>(this)->GetLight(index));
}

const CLightRecord* ZNLight::GetLight(int index) const {
    return index >= 0 && index < count ? &lights[index] : nullptr;
}

void ZNLight::SetCount(int n) {
    // Clamped before narrowing: 70000 becomes 65535, where a bare cast would wrap to 4464.
    const WORD newCount = static_cast<WORD>(std::clamp(n, 0, kMaxCount));
    lights = newCount > 0 ? std::make_unique<CLightRecord[]>(newCount) : nullptr;
    count = newCount;
}

void ZNLight::Serialize(CArchive& ar, int fileVersion) {
    if (ar.IsStoring()) {
        ar << count;
        for (int i = 0; i < count; ++i) {
            lights[i].Serialize(ar, fileVersion);
        }
        return;
    }
    if (fileVersion < CLightRecord::kFirstStoredVersion) {
        return;
    }
    WORD loadedCount = 0;
    ar >> loadedCount;
    std::unique_ptr<CLightRecord[]> loaded;
    if (loadedCount > 0) {
        // Checked against the record size before the count from the file decides how much is
        // allocated.
        ar.CheckCount(loadedCount, CLightRecord::kRecordBytes);
        loaded = std::make_unique<CLightRecord[]>(loadedCount);
        for (int i = 0; i < loadedCount; ++i) {
            loaded[i].Serialize(ar, fileVersion);
        }
    }
    lights = std::move(loaded);
    count = loadedCount;
}
