#pragma once
// Model files written out by hand from the format, for the model-file tests and the fuzz seeds:
// the frame of the model record, the section records of every section kind (flat, swept,
// cylindrical, surface of revolution), the symmetries and clip planes, and the second pass. Built on the independent byte writer, so the reader is
// checked against a statement of the format that shares nothing with it.
//
// Object numbers follow the stream's rule: one counter from 1, a new class and a new object each
// taking the next number in order of appearance.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace model_bytes {

struct Rgba {
    float r, g, b, a;
};

inline constexpr Rgba kGrey{0.7f, 0.7f, 0.7f, 1.0f};
inline constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba kHighlight{0.8f, 0.7f, 0.7f, 1.0f};
// An ambient colour no default has, so that a test sees it was read.
inline constexpr Rgba kAmbient{0.125f, 0.25f, 0.375f, 1.0f};
inline constexpr float kHighlightShade = 0.2f;
inline constexpr std::uint32_t kNotApplied = 0xFFFFFFFFu;
inline constexpr char kMarker[] = "PersistManager_Shema:";

struct Plane {
    double equation[4] = {1, 0, 0, 0};  // a, b, c, d of ax + by + cz + d = 0
    std::uint16_t enabled = 0;
    std::uint16_t shown = 0;
    // Second pass.
    double point[3] = {0, 0, 0};
    double normal[3] = {1, 0, 0};
    std::uint16_t clipChildren = 1;
    // Index into ModelFile::sharedPlanes, or -1 for a plane of its own.
    int shared = -1;
    std::uint16_t positiveSide = 1;
};

struct SharedPlane {
    double equation[4] = {0, 0, 1, -2};
    std::uint16_t enabled = 1;
    std::uint16_t shown = 0;  // a loaded plane is not shown, so a save writes 0
    std::uint16_t shareable = 1;
    std::uint16_t clipChildren = 1;
};

struct Symmetry {
    std::string cls = "TranslationSymmetry";
    std::uint16_t visible = 0;
    std::uint16_t enabled = 1;
    std::uint16_t reverses = 0;
    std::uint32_t repeat = 1;
    double vector[3] = {5, 0, 0};  // the translation's vector
    std::uint16_t includeChildren = 1;
};

// A boundary loop of a flat section and the cells on it; a cell's link names another loop by
// that loop's identifier.
struct LoopCell {
    std::uint32_t first = 0;
    std::uint32_t second = 1;
    std::uint32_t link = 0;
};

struct Loop {
    std::uint16_t mode = 0;
    std::uint16_t registered = 1;
    std::uint32_t id = 0;
    std::vector<LoopCell> cells;
};

// A point of a swept section's outline, at the same place over the whole axis.
struct OutlineJoint {
    double x = 0.0;
    double y = 0.0;
    char joint = '1';  // '1' smooth, '0' a corner
};

// What a swept section (and a cylindrical one) adds: its axial base, the settings it builds
// its outline from, and the outline of straight elements between the joints.
struct Swept {
    std::vector<double> knots = {0.0, 10.0};
    std::string morphismClass;  // empty: no morphism
    std::uint16_t morphing = 0;
    std::int32_t elementCount = 4;
    double radius = 5.0;
    std::string elementType = "CPrLine";
    std::vector<OutlineJoint> joints;
    bool closed = true;  // a last element from the last joint back to the first
    // Written in place of the real counts when not 0.
    std::uint32_t knotCountOverride = 0;
    std::uint32_t jointCountOverride = 0;
};

// A point of the profile of a surface of revolution: along the axis, away from it.
struct ProfilePoint {
    double x = 0.0;
    double y = 0.0;
    std::uint8_t corner = 1;
    // Hostile shape: a reference to the point of this index in the profile of an earlier
    // surface of revolution (by its order in the file) in place of a point of its own.
    int borrowedProfile = -1;
    int borrowedPoint = -1;
};

struct Revolution {
    std::vector<ProfilePoint> points;  // joined in order by straight elements
    std::uint32_t pointCountOverride = 0;
};

enum class Kind { Flat, Swept, Cylinder, Revolution };

struct Section {
    std::string cls = "Section2D";
    // The record the kind adds after the flat part; independent of `cls`, so that a hostile file
    // can give a kind's record another class.
    Kind kind = Kind::Flat;
    Swept swept;
    double cylinderRadius = 10.0;
    Revolution revolution;
    // Hostile shapes: a reference to the top-level section of this index in place of a record,
    // and a parent named by path (from the top level down) in place of the real one.
    int refersTo = -1;
    bool overrideParent = false;
    std::vector<int> parentPath;
    double origin[3] = {0, 0, 0};
    double xAxis[3] = {1, 0, 0};
    double yAxis[3] = {0, 1, 0};
    std::uint32_t resolution = 10;
    std::vector<Section> children;
    Plane planes[6];
    std::uint16_t showAxes = 1;
    Rgba pair = kGrey;
    std::vector<Symmetry> symmetries;
    std::string name;
    Rgba material[3] = {kGrey, kGrey, kWhite};
    std::uint16_t cover[4] = {1, 1, 1, 1};
    std::uint32_t loopCapacity = 0;  // below the loop count: the count is written
    std::vector<Loop> loops;
};

struct ModelFile {
    std::uint16_t schema = 19;  // of every class description
    std::vector<Section> sections;
    // Path of the current section: indices from the top level down; empty for none.
    std::vector<int> current;
    std::uint16_t globalAxes = 1;
    std::vector<std::vector<float>> lights;  // 15 floats each: three colours, three factors
    bool block = true;
    std::uint32_t persistSchema = 5;
    std::vector<SharedPlane> sharedPlanes;
    std::string sharedPlaneClass = "ClipPlane";
    // Hostile shapes: the current section as a number of any object, or as a new object.
    std::uint32_t currentNumber = 0;
    std::vector<Section> currentNew;
    // Written as the section count in place of the real one.
    std::uint32_t sectionCountOverride = 0;
};

class ModelWriter {
public:
    explicit ModelWriter(const ModelFile& file) : m_file(file) {}

    std::vector<std::uint8_t> Bytes()
    {
        const int schema = ModelSchema();
        const auto count = static_cast<std::uint32_t>(m_file.sections.size());
        w.count(m_file.sectionCountOverride != 0 ? m_file.sectionCountOverride : count);
        for (const Section& s : m_file.sections) {
            if (s.refersTo >= 0) {
                w.objectRef(m_numbers.at(Path{s.refersTo}));
            } else {
                TaggedSection(s, 0, Path{static_cast<int>(&s - &m_file.sections[0])});
            }
        }
        if (!m_file.currentNew.empty()) {
            TaggedSection(m_file.currentNew[0], 0, Path{-1});
        } else if (m_file.currentNumber != 0) {
            w.objectRef(m_file.currentNumber);
        } else if (m_file.current.empty()) {
            w.nullTag();
        } else {
            w.objectRef(m_numbers.at(m_file.current));
        }
        w.u16(m_file.globalAxes);
        // The light set is read at schema 19 only; files without a schema keep it before the block.
        if (schema == 19) Lights();
        if (!m_file.block) return w.bytes();
        if (schema == 0) Lights();
        w.raw(kMarker).u8(0).u32(m_file.persistSchema);
        if (m_file.persistSchema == 0) return w.bytes();
        for (const Section& s : m_file.sections) {
            if (s.refersTo < 0) SharedRecord(s);
        }
        return w.bytes();
    }

    // The model schema a reader takes from the first section's class description.
    int ModelSchema() const
    {
        if (m_file.sections.empty()) return 0;
        return m_file.schema >= 17 && m_file.schema <= 19 ? m_file.schema : 0;
    }

private:
    using Path = std::vector<int>;

    void Class(const std::string& name)
    {
        auto it = m_classes.find(name);
        if (it != m_classes.end()) {
            w.classRef(it->second);
            return;
        }
        w.newClass(m_file.schema, name);
        m_classes[name] = m_next++;
    }

    static void Color(ByteWriter& out, const Rgba& c) { out.f32(c.r).f32(c.g).f32(c.b).f32(c.a); }
    void Triple(const double v[3]) { w.f64(v[0]).f64(v[1]).f64(v[2]); }

    void Frame(const Section& s)
    {
        Triple(s.origin);
        Triple(s.xAxis);
        Triple(s.yAxis);
    }

    void PlaneRecord(const double e[4], std::uint16_t enabled, std::uint16_t shown)
    {
        w.f64(e[0]).f64(e[1]).f64(e[2]).f64(e[3]).u32(kNotApplied).u16(enabled).u16(shown);
    }

    void TaggedSection(const Section& s, std::uint32_t parent, const Path& path)
    {
        Class(s.cls);
        const std::uint32_t self = m_next++;
        m_numbers[path] = self;
        const int schema = ModelSchema();
        const bool frameFirst = schema >= 18;
        if (frameFirst) Frame(s);
        w.u32(s.resolution);
        w.count(static_cast<std::uint32_t>(s.children.size()));
        for (size_t i = 0; i < s.children.size(); ++i) {
            Path childPath = path;
            childPath.push_back(static_cast<int>(i));
            TaggedSection(s.children[i], self, childPath);
        }
        if (s.overrideParent) {
            if (s.parentPath.empty()) {
                w.nullTag();
            } else {
                w.objectRef(m_numbers.at(s.parentPath));
            }
        } else if (parent == 0) {
            w.nullTag();
        } else {
            w.objectRef(parent);
        }
        for (const Plane& p : s.planes) PlaneRecord(p.equation, p.enabled, p.shown);
        w.u16(s.showAxes);
        Color(w, s.pair);
        Color(w, kHighlight);
        w.f32(kHighlightShade);
        w.count(static_cast<std::uint32_t>(s.symmetries.size()));
        for (const Symmetry& y : s.symmetries) {
            Class(y.cls);
            m_next++;
            w.u16(y.visible).u16(y.enabled).u16(y.reverses).u32(y.repeat);
            Triple(y.vector);
        }
        w.objectRef(self);  // the symmetries' owner
        w.str(s.name);
        if (!frameFirst) Frame(s);
        if (schema >= 18) {
            for (const Rgba& c : s.material) Color(w, c);
        }
        if (s.cls == "CSection") return;
        for (std::uint16_t flag : s.cover) w.u16(flag);
        if (schema >= 6) Loops(s);
        KindPart(s);
    }

    void KindPart(const Section& s)
    {
        switch (s.kind) {
        case Kind::Flat:
            return;
        case Kind::Swept:
            SweptPart(s.swept);
            return;
        case Kind::Cylinder:
            SweptPart(s.swept);
            w.f64(s.cylinderRadius);
            return;
        case Kind::Revolution:
            RevolutionPart(s.revolution);
            return;
        }
    }

    static std::uint32_t CountOf(std::size_t n, std::uint32_t override)
    {
        return override != 0 ? override : static_cast<std::uint32_t>(n);
    }

    // A new object of class `name`: its class description or reference, and its number.
    std::uint32_t NewObject(const std::string& name)
    {
        Class(name);
        return m_next++;
    }

    void SweptPart(const Swept& s)
    {
        w.count(CountOf(s.knots.size(), s.knotCountOverride));
        for (double z : s.knots) {
            NewObject("CAxiKnot");
            w.f64(z).u8('1');
        }
        if (s.morphismClass.empty()) {
            w.nullTag();
        } else {
            NewObject(s.morphismClass);
            for (int i = 0; i < 2; ++i) EmptyProfile();
        }
        w.u16(s.morphing).i32(s.elementCount).f64(s.radius).str(s.elementType);
        Outline(s);
    }

    void Outline(const Swept& s)
    {
        w.count(CountOf(s.joints.size(), s.jointCountOverride));
        std::vector<std::uint32_t> joints;
        for (const OutlineJoint& j : s.joints) {
            joints.push_back(NewObject("CPrPoint"));
            w.u8(1).u8(static_cast<std::uint8_t>(j.joint));  // built, joint flag
            ConstantProfile(s.knots.size(), j.x);
            ConstantProfile(s.knots.size(), j.y);
            w.u32(static_cast<std::uint32_t>(s.knots.size())).fill(s.knots.size(), 1);  // a flag per knot
        }
        const std::size_t n = joints.size();
        const std::size_t segments = s.closed ? n : (n > 0 ? n - 1 : 0);
        w.count(static_cast<std::uint32_t>(segments));
        for (std::size_t i = 0; i < segments; ++i) {
            NewObject("CPrLine");
            w.objectRef(joints[i]).objectRef(joints[(i + 1) % n]).u8(1);
        }
    }

    // A profile holding `value` at every knot: a point per knot and a straight piece per interval.
    void ConstantProfile(std::size_t knots, double value)
    {
        w.str("").i32(0).count(static_cast<std::uint32_t>(knots));  // name, plain mode
        std::vector<std::uint32_t> points;
        for (std::size_t k = 0; k < knots; ++k) {
            points.push_back(NewObject("CAxiPoint"));
            w.i32(static_cast<std::int32_t>(k)).f64(value);
        }
        w.count(static_cast<std::uint32_t>(knots > 0 ? knots - 1 : 0));
        for (std::size_t k = 0; k + 1 < knots; ++k) {
            NewObject("CAxiLine");
            w.u8(0).i32(static_cast<std::int32_t>(k)).objectRef(points[k]).objectRef(points[k + 1]);
        }
    }

    void EmptyProfile() { w.str("").i32(0).count(0).count(0); }

    void RevolutionPart(const Revolution& r)
    {
        w.count(CountOf(r.points.size(), r.pointCountOverride));
        std::vector<std::uint32_t> points;
        for (const ProfilePoint& p : r.points) {
            if (p.borrowedProfile >= 0) {
                points.push_back(m_profilePoints.at(static_cast<size_t>(p.borrowedProfile))
                                     .at(static_cast<size_t>(p.borrowedPoint)));
                w.objectRef(points.back());
                continue;
            }
            points.push_back(NewObject("C2DPoint"));
            w.f64(p.x).f64(p.y).u8('1');
        }
        m_profilePoints.push_back(points);
        w.count(static_cast<std::uint32_t>(points.empty() ? 0 : points.size() - 1));
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            NewObject("CMLine");
            w.u8(0).objectRef(points[i]).objectRef(points[i + 1]);  // the points are the strip's
        }
        for (const ProfilePoint& p : r.points) w.u8(p.corner);
    }

    void Loops(const Section& s)
    {
        const auto count = static_cast<std::uint32_t>(s.loops.size());
        w.u32(s.loopCapacity > count ? s.loopCapacity : count).u32(count);
        for (const Loop& loop : s.loops) {
            w.count(static_cast<std::uint32_t>(loop.cells.size()));
            for (const LoopCell& cell : loop.cells) {
                Class("EdgeCell");
                m_next++;
                w.u32(cell.first).u32(cell.second).u32(cell.link);
            }
            w.u16(loop.mode).u16(loop.registered).u32(loop.id);
            w.f64(0).f64(0).f64(0).f64(1).f64(0).f64(0).f64(0).f64(1).f64(0);  // the identity frame
        }
    }

    void Lights()
    {
        w.u16(static_cast<std::uint16_t>(m_file.lights.size()));
        for (const std::vector<float>& light : m_file.lights) {
            for (float f : light) w.f32(f);
        }
    }

    void SharedRecord(const Section& s)
    {
        if (m_file.persistSchema >= 3) {
            for (const Section& child : s.children) SharedRecord(child);
        }
        for (const Plane& p : s.planes) SharedPlaneRecord(p);
        if (m_file.persistSchema >= 5) {
            for (const Symmetry& y : s.symmetries) w.u16(y.includeChildren);
        }
    }

    void SharedPlaneRecord(const Plane& p)
    {
        const bool uses = p.shared >= 0;
        w.u16(uses ? 1 : 0);
        if (uses) {
            const SharedPlane& shared = m_file.sharedPlanes.at(static_cast<size_t>(p.shared));
            auto it = m_sharedNumbers.find(p.shared);
            if (it != m_sharedNumbers.end()) {
                w.objectRef(it->second);
            } else {
                Class(m_file.sharedPlaneClass);
                m_sharedNumbers[p.shared] = m_next++;
                PlaneRecord(shared.equation, shared.enabled, shared.shown);
            }
            w.u16(p.positiveSide).u16(shared.shareable);
        }
        Triple(p.point);
        if (m_file.persistSchema >= 2) Triple(p.normal);
        if (m_file.persistSchema >= 4) {
            w.u16(p.clipChildren);
            if (uses) w.u16(m_file.sharedPlanes.at(static_cast<size_t>(p.shared)).clipChildren);
        }
    }

    const ModelFile& m_file;
    ByteWriter w;
    std::map<std::string, std::uint32_t> m_classes;
    std::map<Path, std::uint32_t> m_numbers;
    std::map<int, std::uint32_t> m_sharedNumbers;
    std::vector<std::vector<std::uint32_t>> m_profilePoints;  // of each surface of revolution written
    std::uint32_t m_next = 1;
};

inline std::vector<std::uint8_t> Bytes(const ModelFile& file) { return ModelWriter(file).Bytes(); }

}  // namespace model_bytes
