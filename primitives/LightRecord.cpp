/*
 * Gives a light its default colours and factors and carries them to and from an archive. Storing
 * writes the members directly, while loading goes through local copies, and both follow the same
 * order, which is the file layout.
 */
#include "LightRecord.h"

#include "CArchive.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kColorCount = 3;
constexpr int kFactorCount = 3;

}  // namespace

CLightRecord::CLightRecord()
    : colors{CGLColor(0.3f, 0.3f, 0.3f), CGLColor(0.7f, 0.7f, 0.7f), CGLColor(1.0f, 1.0f, 1.0f)},
      factors{1.0f, 1.0f, 1.0f},
      flag(0) {}

CLightRecord::~CLightRecord() = default;

void CLightRecord::Serialize(CArchive& ar, int fileVersion) {
    CColorArchive colorArchive(&ar);
    if (ar.IsStoring()) {
        for (CGLColor& c : colors) {
            colorArchive.SerializeColor(c);
        }
        for (float f : factors) {
            ar << f;
        }
        return;
    }
    // The light keeps the values it already has, and the archive position does not move.
    if (fileVersion < kFirstStoredVersion) {
        return;
    }
    // Read aside first, so a read that throws part way leaves the light unchanged.
    CGLColor loadedColors[kColorCount];
    float loadedFactors[kFactorCount];
    for (CGLColor& c : loadedColors) {
        colorArchive.SerializeColor(c);
    }
    for (float& f : loadedFactors) {
        ar >> f;
    }
    for (int i = 0; i < kColorCount; ++i) {
        colors[i].Assign(loadedColors[i]);
    }
    std::copy(std::begin(loadedFactors), std::end(loadedFactors), factors);
}
