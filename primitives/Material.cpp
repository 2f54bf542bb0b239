/*
 * Keeps a section's surface colours and shininess, reached through one component index. Setters
 * and getters check that index before touching the colour array and ignore values they cannot
 * place. Assign copies another material and reports whether that changed anything. Serialize moves
 * the three colours through a CColorArchive in array order, so that order is part of the file
 * format.
 */
#include "Material.h"

#include "CArchive.h"

namespace {

constexpr float kDefaultShininess = 100.0f;
constexpr int kMaterialColorCount = 3;

bool IsMaterialColorIndex(int index) {
    return index >= 0 && index < kMaterialColorCount;
}

}  // namespace

CMaterial::CMaterial()
    : colors{CGLColor(0.7f, 0.7f, 0.7f), CGLColor(0.7f, 0.7f, 0.7f), CGLColor(1.0f, 1.0f, 1.0f)},
      shininess(kDefaultShininess) {}

CMaterial::~CMaterial() = default;

bool CMaterial::SetColor(int index, float r, float g, float b) {
    // The index test comes first so that an index out of range never reaches the array.
    return IsMaterialColorIndex(index) && colors[index].Set(r, g, b);
}

void CMaterial::GetComponent(int index, float* out) const {
    if (out == nullptr) {
        return;
    }
    if (IsMaterialColorIndex(index)) {
        colors[index].GetRGBA(out);
    } else if (index == kShininess) {
        *out = shininess;
    }
}

void CMaterial::SetComponent(int index, const float* in) {
    if (in == nullptr) {
        return;
    }
    if (index < 0) {
        colors[kAmbient].SetRGBA(in);
        colors[kDiffuse].SetRGBA(in);
    } else if (IsMaterialColorIndex(index)) {
        colors[index].SetRGBA(in);
    } else if (index == kShininess) {
        shininess = *in;
    }
}

bool CMaterial::Assign(const CMaterial& o) {
    bool changed = shininess != o.shininess;
    for (int i = 0; i < kMaterialColorCount; ++i) {
        // Each colour is compared before it is overwritten; afterwards the two would no longer
        // show a difference.
        changed = colors[i].IsDifferent(o.colors[i]) || changed;
        colors[i].Assign(o.colors[i]);
    }
    shininess = o.shininess;
    return changed;
}

// The average is formed in a local colour, so out may be one of this material's own colours.
void CMaterial::GetMidColor(CGLColor& out) const {
    CGLColor mid = colors[kAmbient].Add(colors[kDiffuse]);
    mid.Scale(0.5f);
    out.Assign(mid);
}

void CMaterial::Serialize(CArchive& ar, int fileVersion) {
    CColorArchive colorArchive(&ar);
    if (ar.IsStoring()) {
        for (CGLColor& c : colors) {
            colorArchive.SerializeColor(c);
        }
        return;
    }
    // Returning before the first read leaves the stream position at whatever follows in an old
    // file.
    if (fileVersion < kFirstStoredVersion) {
        return;
    }
    // All colours are read into temporaries first, so an exception part way through leaves the
    // material as it was.
    CGLColor loaded[kMaterialColorCount];
    for (CGLColor& c : loaded) {
        colorArchive.SerializeColor(c);
    }
    for (int i = 0; i < kMaterialColorCount; ++i) {
        colors[i].Assign(loaded[i]);
    }
}
