/*
 * Builds small live objects with fixed values, stores each at once through StoreRecord and
 * collects the bytes under a descriptive name. MakeSeedRecords passes one Seeds collector through
 * the Add functions and hands out what it gathered. An object has to live just until its Seeds
 * call returns, so the objects are locals, or are held by smart pointers or freed by hand where
 * elements share points. Parts that lie along an axis or need a model context are built while a
 * scope object for it is alive, and the scope is declared before them so that it outlasts them.
 */
#include "SeedRecords.h"

#include <memory>
#include <set>

#include "C2DPoint.h"
#include "CAxiArc.h"
#include "CAxiBase.h"
#include "CAxiKnot.h"
#include "CAxiPoint.h"
#include "CAxiPointS1.h"
#include "CBundleMorphism.h"
#include "CByteArray.h"
#include "CDWordArray.h"
#include "CMArc.h"
#include "CMLineStrip.h"
#include "CObArray.h"
#include "CObList.h"
#include "CPrArc.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "CProfile.h"
#include "CCellEdge.h"
#include "CSectionAxiBase.h"
#include "CSide.h"
#include "EdgeCell.h"
#include "LoadOneObject.h"
#include "ModelContext.h"
#include "PersistManager.h"
#include "PersistPointer.h"
#include "Section2D.h"
#include "CSORJoint.h"
#include "CSectSOR.h"
#include "ModelContext.h"
#include "C3DSection.h"
#include "CCylindSect.h"
#include "ClassRegistry.h"
#include "ZNLight.h"

namespace {

constexpr double kAxisLength = 10.0;
constexpr int kLineSegment = 0;
constexpr int kArcSegment = 1;
constexpr int kPlainPoint = 0;
constexpr int kAnglePoint = 1;

struct Pt {
    double x;
    double y;
};

// The bytes are taken inside Add, so changing or destroying the object afterwards does not touch
// the record. Records keep the order in which they were added.
class Seeds {
public:
    void Add(const char* name, RecordKind kind, CObject& root) { m_records.push_back({name, StoreRecord(kind, root)}); }
    void AddObject(const char* name, CObject& object) { Add(name, RecordKind::object, object); }
    // Moves the collection out, so it belongs at the very end, after the last Add.
    std::vector<SeedRecord> Take() { return std::move(m_records); }

private:
    std::vector<SeedRecord> m_records;
};

// AddProfiles sets the values of knots 0, 1 and 2 on an axis of 2 intervals: n intervals go with n
// + 1 knots. The axis has to outlive what is set on it, which is why callers declare it first.
std::unique_ptr<CAxiBase> MakeAxis(int intervals)
{
    auto axis = std::make_unique<CAxiBase>();
    axis->InitUniform(kAxisLength, intervals);
    return axis;
}

// ---- planar elements ----

void AddPlanarElements(Seeds& seeds)
{
    C2DPoint point(1.5, -2.25);
    seeds.AddObject("object-C2DPoint", point);

    CMLine line(CMLine::kOwnedPoints);
    line.SetStart(0.0, 0.0);
    line.SetEnd(3.0, 4.0);
    seeds.AddObject("object-CMLine-owning", line);

    CMArc arc(CMLine::kOwnedPoints);
    arc.SetStart(0.0, 0.0);
    arc.SetEnd(2.0, 0.0);
    // The chord from (0, 0) to (2, 0) is 2 long, and a curvature of size 1 means a radius of 1,
    // half the chord: hence a half circle. The field is written directly, so Update has to follow
    // it.
    arc.curvature = -1.0;
    arc.Update();
    seeds.AddObject("object-CMArc-half-circle", arc);
}

// Segments from point to point, an arc where the curvature is not 0; joints rebuilt from the
// chain as an outline editor leaves them.
void AddLineStrip(Seeds& seeds, const char* name, const std::vector<Pt>& points, const std::vector<double>& curvatures,
                  bool closed)
{
    CMLineStrip strip;
    // Segments, not points: an open chain of 3 points has 2 segments, a closed one of 4 points has
    // 4. curvatures must hold one value for each segment, and points must not be empty, or the
    // unsigned subtraction would wrap.
    const size_t n = points.size() - (closed ? 0 : 1);
    for (size_t i = 0; i < n; ++i) {
        const bool last = closed && i + 1 == n;
        // The mode tells which end points the segment makes new: 3 both, 2 the end, 0 none. The
        // closed square gets modes 3, 2, 2, 0 and so 2 + 1 + 1 + 0 = 4 points, one for each
        // corner; the open chain gets 3, 2 and so 3 points.
        const int mode = i == 0 ? 3 : (last ? 0 : 2);
        CMLine* segment = CMLine::Create(mode, curvatures[i] != 0.0);
        if (auto* arc = dynamic_cast<CMArc*>(segment)) arc->curvature = curvatures[i];
        strip.AddSegment(segment);
        if (i == 0) segment->SetStart(points[0].x, points[0].y);
        // The closing segment ends where the first one starts, which is set already. Setting it
        // here would also read points[n], one past the last point of a closed chain.
        if (!last) segment->SetEnd(points[i + 1].x, points[i + 1].y);
    }
    strip.RebuildJoints();
    seeds.Add(name, RecordKind::lineStrip, strip);

    // The segments and joints are freed by hand. The set makes sure that an element reached
    // through more than one list entry is deleted once, and the strip is emptied first so that it
    // keeps no pointers to deleted elements.
    std::set<CObject*> elements;
    for (POSITION pos = strip.GetHeadPosition(); pos != nullptr;) elements.insert(strip.GetNext(pos));
    for (POSITION pos = strip.GetJoints().GetHeadPosition(); pos != nullptr;) elements.insert(strip.GetJoints().GetNext(pos));
    strip.RemoveAll();
    for (CObject* element : elements) delete element;
}

void AddLineStrips(Seeds& seeds)
{
    AddLineStrip(seeds, "lineStrip-line-and-arc", {{0, 0}, {2, 0}, {2, 1}}, {0.0, -0.5}, false);
    AddLineStrip(seeds, "lineStrip-closed-square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0.0, 0.0, 0.0, 0.0}, true);
}

// Points, a segment that refers to them and one that owns its own, all in one array: references
// between the elements of a container.
void AddContainers(Seeds& seeds)
{
    CMLine shared(3);  // new points that the segment does not own
    // The segment does not own the two points it made, so the smart pointers take them over here.
    const std::unique_ptr<C2DPoint> a(shared.GetStart());
    const std::unique_ptr<C2DPoint> b(shared.GetEnd());
    shared.SetStart(0.0, 0.0);
    shared.SetEnd(1.0, 1.0);
    CMLine owning(CMLine::kOwnedPoints);
    owning.SetStart(2.0, 0.0);
    owning.SetEnd(2.0, 2.0);

    CObArray array;
    // The points stand ahead of the segment that uses them, so both are elements in their own
    // right as well as the segment's ends. The last segment brings points that are not in the
    // array.
    for (CObject* element : std::initializer_list<CObject*>{a.get(), b.get(), &shared, &owning}) array.Add(element);
    seeds.AddObject("object-CObArray-points-and-segments", array);

    // Point b is in the list directly and again inside the array, so one record refers to the same
    // object on two levels.
    CObList list;
    list.AddTail(b.get());
    list.AddTail(&array);
    seeds.AddObject("object-CObList-with-array", list);

    CByteArray bytes;
    // 250 has the top bit of a byte set, and 0xFFFFFFFF below is the largest DWORD, so values that
    // would turn negative if read as signed are among the records.
    for (BYTE v : {1, 2, 3, 250}) bytes.Add(v);
    seeds.AddObject("object-CByteArray", bytes);
    CDWordArray words;
    for (DWORD v : {7u, 0xFFFFFFFFu}) words.Add(v);
    seeds.AddObject("object-CDWordArray", words);
}

// ---- axial elements ----

void AddAxialElements(Seeds& seeds)
{
    const auto axis = MakeAxis(3);
    seeds.AddObject("object-CAxiBase-three-intervals", *axis);

    CAxiKnot knot(2.5);
    seeds.AddObject("object-CAxiKnot", knot);

    CAxiPoint point;
    point.SetKnotIndex(1);
    point.SetValue(0.75, false);
    seeds.AddObject("object-CAxiPoint", point);

    CAxiPointS1 angle;
    angle.SetKnotIndex(2);
    angle.SetValue(1.0, false);
    seeds.AddObject("object-CAxiPointS1", angle);

    std::unique_ptr<CAxiLine> line(CreateAxiElement(kLineSegment, kPlainPoint, 0, CAxiLine::kOwnedPoints));
    line->GetStart()->SetValue(1.0, false);
    line->GetEnd()->SetValue(2.0, false);
    seeds.AddObject("object-CAxiLine-owning", *line);

    std::unique_ptr<CAxiLine> arc(CreateAxiElement(kArcSegment, kAnglePoint, 1, CAxiLine::kOwnedPoints));
    arc->GetStart()->SetValue(0.5, false);
    arc->GetEnd()->SetValue(-0.5, false);
    // The cast is unchecked: it holds because the element was created with kArcSegment.
    static_cast<CAxiArc*>(arc.get())->SetCurvature(0.1);
    seeds.AddObject("object-CAxiArc-angles", *arc);
}

void AddProfiles(Seeds& seeds)
{
    const auto axis = MakeAxis(2);
    // Declared after the axis and before the profiles: destruction runs backwards, so the profiles
    // go first, then the scope, then the axis.
    AxiBaseScope scope(axis.get());
    CProfile plain;
    plain.SetAxisAndInit(axis.get());
    plain.SetKnotValueAt(0, 1.0, false);
    plain.SetKnotValueAt(1, 2.0, false);
    plain.SetKnotValueAt(2, 0.5, false);
    seeds.AddObject("object-CProfile-lines", plain);

    CProfile arcs;
    arcs.SetAxisAndInit(axis.get());
    // The segments are rebuilt as arcs before the constant is set, so that 3.0 goes to the
    // elements that are stored.
    arcs.BuildSegments(kArcSegment);
    arcs.SetConstant(3.0);
    seeds.AddObject("object-CProfile-arcs", arcs);

    CProfile angles;
    // The mode is chosen before SetAxisAndInit sets the profile up, so the profile is an angle
    // profile from the start.
    angles.SetMode(CProfile::kAngleMode);
    angles.SetAxisAndInit(axis.get());
    angles.SetKnotValueAt(1, 3.0, false);
    seeds.AddObject("object-CProfile-angles", angles);

    CBundleMorphism morphism;
    morphism.SetAxis(axis.get());
    morphism.InitDefaults();
    seeds.AddObject("object-CBundleMorphism", morphism);

    CBundlePolarMorphism polar;
    polar.SetAxis(axis.get());
    polar.InitDefaults();
    polar.GetRotation().SetValueAtZ(5.0, 1.0, false);
    seeds.AddObject("object-CBundlePolarMorphism", polar);
}

void AddSectionAxis(Seeds& seeds)
{
    ModelContextScope context;
    CSectionAxiBase plain;
    plain.InitKnots(kAxisLength, 2);
    seeds.Add("sectionAxis-without-morphism", RecordKind::sectionAxis, plain);

    CSectionAxiBase morphing;
    // Morphing is switched on before InitDefaults, so the defaults are made for an axis that
    // morphs. The axis above gets its length and intervals directly instead.
    morphing.SetMorphingEnabled(true);
    morphing.InitDefaults();
    seeds.Add("sectionAxis-morphing", RecordKind::sectionAxis, morphing);
}

// ---- profile elements ----

struct Releaser {
    // Gives back the creator's reference through Release instead of deleting the element, which
    // lets unique_ptr hold elements that are counted by reference.
    template <class Element>
    void operator()(Element* element) const
    {
        element->Release();
    }
};

// The caller gets the creator's reference. The two numbers go to SetCoordinates as they are,
// whatever the kind, and Update comes after them so that it works with the new values.
CPrPoint* NewPoint(CAxiBase* axis, int kind, Pt at)
{
    auto* p = new CPrPoint(kind, 0, axis);
    p->SetCoordinates(at.x, at.y);
    p->Update(false);
    return p;
}

void AddProfileElements(Seeds& seeds)
{
    const auto axis = MakeAxis(2);
    AxiBaseScope scope(axis.get());
    // The points are declared ahead of the line and the arc that use them, so they are released
    // after both. The point named end is shared: the line ends there and the arc starts there.
    std::unique_ptr<CPrPoint, Releaser> start(NewPoint(axis.get(), CPrPoint::kCartesian, {0.0, 1.0}));
    std::unique_ptr<CPrPoint, Releaser> end(NewPoint(axis.get(), CPrPoint::kCartesian, {2.0, 1.0}));
    std::unique_ptr<CPrPoint, Releaser> polar(NewPoint(axis.get(), CPrPoint::kPolar, {1.5, 0.5}));
    seeds.AddObject("object-CPrPoint-cartesian", *start);
    seeds.AddObject("object-CPrPoint-polar", *polar);

    std::unique_ptr<CPrLine, Releaser> line(new CPrLine);
    line->SetStartPoint(start.get());
    line->SetEndPoint(end.get());
    line->SetAxis(axis.get());
    line->Update();
    seeds.AddObject("object-CPrLine", *line);

    std::unique_ptr<CPrArc, Releaser> arc(new CPrArc);
    arc->SetStartPoint(end.get());
    arc->SetEndPoint(polar.get());
    arc->SetAxis(axis.get());
    arc->Update();
    // The curvature is a profile of its own, not a single number, so it is set once SetAxis has
    // given the arc its axis.
    arc->GetCurvatureProfile().SetConstant(0.25);
    seeds.AddObject("object-CPrArc", *arc);
}

void AddProfileStrip(Seeds& seeds, const char* name, const std::vector<Pt>& points, bool closed, int arcIndex)
{
    const auto axis = MakeAxis(1);
    AxiBaseScope scope(axis.get());
    auto* strip = new CPrStrip;
    std::vector<CPrPoint*> joints;
    for (const Pt& p : points) joints.push_back(NewPoint(axis.get(), CPrPoint::kCartesian, p));
    const size_t n = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        // An arcIndex of -1 matches no segment, so every one is a line. The cast keeps the
        // comparison signed, which that -1 needs.
        CPrLine* segment = static_cast<int>(i) == arcIndex ? new CPrArc : new CPrLine;
        segment->SetStartPoint(joints[i]);
        // In the closed triangle, segment 2 would need joint 3, which does not exist, so it is
        // handed a null end point. In an open strip i + 1 stays within the joints, and every
        // segment gets both ends.
        segment->SetEndPoint(i + 1 < joints.size() ? joints[i + 1] : nullptr);
        strip->AddSegment(segment);
    }
    strip->SetAxis(axis.get(), true);
    seeds.Add(name, RecordKind::profileStrip, *strip);
    strip->Release();
}

void AddProfileStrips(Seeds& seeds)
{
    AddProfileStrip(seeds, "profileStrip-open-with-arc", {{0, 0}, {1, 0}, {1, 1}}, false, 1);
    AddProfileStrip(seeds, "profileStrip-closed-triangle", {{0, 0}, {2, 0}, {1, 2}}, true, -1);
}

// ---- sections and persistence ----

void AddSectionParts(Seeds& seeds)
{
    CSide side;
    side.SetFlag(true);
    side.SetCornerSlot(2);
    seeds.AddObject("object-CSide", side);

    // Two boundary loops, the first laid on the second, which is therefore registered.
    Section2D flat;
    flat.GetEdges().SetCount(2);
    for (int i = 0; i < 2; ++i) {
        auto* cellEdge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
        flat.GetEdges().GetAt(i)->AddCell(cellEdge);
        // Gives up the creator's reference; the cell lives on in its loop, where GetCell(0) finds
        // it below.
        cellEdge->Release();
    }
    flat.GetEdges().GetAt(0)->GetCell(0)->Link(flat.GetEdges().GetAt(1), 0, 1);
    flat.GetEdges().GetAt(1)->SetRegistered(true);
    seeds.AddObject("object-Section2D-with-edges", flat);
    // A loop on its own owns its cells.
    seeds.AddObject("object-CEdge-with-cells", *flat.GetEdges().GetAt(1));

    // The swept sections build their outlines from element types registered by name.
    for (const CRuntimeClass* cls : {RUNTIME_CLASS(CPrLine), RUNTIME_CLASS(CPrArc)}) {
        // The registry outlasts this function, so a class that is already in it, for example from
        // an earlier call, is not registered twice.
        if (!theClassRegistry.IsRegistered(cls->m_lpszClassName)) {
            theClassRegistry.Register(cls, cls->m_lpszClassName, cls->m_lpszClassName);
        }
    }
    C3DSection emptySwept;
    seeds.AddObject("object-C3DSection-empty", emptySwept);
    C3DSection swept;
    swept.BuildDefault();
    seeds.AddObject("object-C3DSection-three-arcs", swept);
    C3DSection polygon;
    // Count and type have to be set before BuildDefault, which builds from them: five CPrLine
    // elements give the pentagon. The type is looked up by name, so the registration above has to
    // come first.
    polygon.SetElementCount(5);
    polygon.SetElementType("CPrLine");
    polygon.BuildDefault();
    seeds.AddObject("object-C3DSection-pentagon", polygon);
    CCylindSect cylinder;
    cylinder.BuildDefault();
    // Set after BuildDefault, so that 4.5 is the radius stored and not whatever the default left.
    cylinder.SetCylinderRadius(4.5);
    seeds.AddObject("object-CCylindSect-flat-patch", cylinder);

    PersistManager manager;
    seeds.AddObject("object-PersistManager", manager);

    PersistPointer pointer;
    pointer.SetValue(3);
    seeds.AddObject("object-PersistPointer", pointer);

    ZNLight lights;  // its tagged record is empty: the model stores the lights by file version
    lights.SetCount(2);
    seeds.AddObject("object-ZNLight", lights);
}

// Surfaces of revolution: the open default cylinder with its two rims and a smooth joint, a
// closed ring of arcs, and the profile of one joint. Their corner bytes follow the profile.
void AddSurfacesOfRevolution(Seeds& seeds)
{
    ModelContextScope scope;
    CSectSOR cylinder;
    cylinder.BuildDefault();
    // In mode 2 the segment makes just its end point, so only SetEnd is called; its start comes
    // from the strip it is appended to.
    auto* bend = new CMLine(2);
    bend->SetEnd(20.0, 15.0);
    cylinder.GetStrip().AddProfileSegment(bend);
    cylinder.Update(true);
    cylinder.BuildMesh();
    cylinder.BuildEdges();
    // The corner mark is cleared after the update, mesh and edges are done, so that the record
    // holds this value whatever those steps set.
    cylinder.GetStrip().GetJoint(1)->SetCorner(false);
    seeds.AddObject("object-CSectSOR-open-with-rims", cylinder);

    CSectSOR ring;
    ring.CreateShape(4, true, 0);
    seeds.AddObject("object-CSectSOR-closed-arcs", ring);

    CSectSOR joint;
    joint.GetProfile().GetJoints().AddTail(new C2DPoint(3.0, 4.0));
    joint.Update(true);
    seeds.AddObject("object-CSectSOR-single-joint", joint);
}

}  // namespace

// Each call builds all objects afresh, and the records come out in the order of the calls below.
std::vector<SeedRecord> MakeSeedRecords()
{
    Seeds seeds;
    AddPlanarElements(seeds);
    AddLineStrips(seeds);
    AddContainers(seeds);
    AddAxialElements(seeds);
    AddProfiles(seeds);
    AddSectionAxis(seeds);
    AddSurfacesOfRevolution(seeds);
    AddProfileElements(seeds);
    AddProfileStrips(seeds);
    AddSectionParts(seeds);
    return seeds.Take();
}
