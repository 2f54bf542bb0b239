#pragma once
// A section's record as the model file holds it, written out by hand from the format for the
// record tests of every section kind: the frame, the resolution, the children, the parent
// reference, six clip planes as constructed, the axes flag, the colour pair, the symmetries,
// the name and the material.
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace section_bytes {

struct Rgba {
    float r, g, b, a;
};

inline constexpr Rgba kDefaultGrey{0.7f, 0.7f, 0.7f, 1.0f};
inline constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba kHighlight{0.8f, 0.7f, 0.7f, 1.0f};
inline constexpr double kAtOrigin[3] = {0, 0, 0};

// What one section record holds, in the terms of the format.
struct SectionRecord {
    double origin[3] = {0, 0, 0};
    std::uint32_t resolution = 10;
    std::vector<SectionRecord> children;
    std::uint16_t showAxes = 1;
    Rgba pairColor = kDefaultGrey;
    std::string name;
    Rgba material[3] = {kDefaultGrey, kDefaultGrey, kWhite};
    bool materialStored = true;
    bool frameFirst = true;
    // The symmetries' tagged objects, written out by the caller.
    std::uint32_t symmetryCount = 0;
    std::vector<std::uint8_t> symmetries;
};

inline void Color(ByteWriter& w, const Rgba& c)
{
    w.f32(c.r).f32(c.g).f32(c.b).f32(c.a);
}

inline void FrameBytes(ByteWriter& w, const double origin[3])
{
    w.f64(origin[0]).f64(origin[1]).f64(origin[2]);
    w.f64(1).f64(0).f64(0);  // X axis
    w.f64(0).f64(1).f64(0);  // Y axis
}

// A plane as constructed: through the origin with normal (1, 0, 0), d = -(normal . point).
inline void DefaultClipPlane(ByteWriter& w)
{
    const double d = -(1.0 * 0.0 + 0.0 * 0.0 + 0.0 * 0.0);
    w.f64(1).f64(0).f64(0).f64(d);
    w.u32(0xFFFFFFFFu);  // not applied
    w.u16(0).u16(0);     // disabled, not shown
}

// The record of a section whose object number is `self`, with `parent` its parent's number (0
// for none). Children are written with the class reference of class 1. Returns the next
// object number.
inline std::uint32_t RecordBytes(ByteWriter& w, const SectionRecord& r, std::uint32_t self, std::uint32_t parent)
{
    if (r.frameFirst) FrameBytes(w, r.origin);
    w.u32(r.resolution);
    w.count(static_cast<std::uint32_t>(r.children.size()));
    std::uint32_t next = self + 1;
    for (const SectionRecord& child : r.children) {
        w.classRef(1);
        next = RecordBytes(w, child, next, self);
    }
    if (parent == 0) {
        w.nullTag();
    } else {
        w.objectRef(parent);
    }
    for (int i = 0; i < 6; ++i) DefaultClipPlane(w);
    w.u16(r.showAxes);
    Color(w, r.pairColor);
    Color(w, kHighlight);
    w.f32(0.2f);
    w.count(r.symmetryCount).raw(r.symmetries).objectRef(self);  // the symmetries, then their owner
    w.str(r.name);
    if (!r.frameFirst) FrameBytes(w, r.origin);
    if (r.materialStored) {
        for (const Rgba& c : r.material) Color(w, c);
    }
    return next;
}

// A top-level section of object number `self` with only its name set.
inline void NamedSectionPart(ByteWriter& w, std::uint32_t self, const std::string& name, bool frameFirst = true)
{
    SectionRecord r;
    r.name = name;
    r.frameFirst = frameFirst;
    r.materialStored = frameFirst;
    RecordBytes(w, r, self, 0);
}

}  // namespace section_bytes
