// Whatever the project stores it loads back: every serialisable class of the libraries, as
// constructed and in a typical built state, is stored, loaded and stored again. Both stores give
// the same bytes, the whole record is read, and the loaded object holds the stored values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "AxialSymmetry.h"
#include "CAxiArc.h"
#include "CAxiBase.h"
#include "CAxiKnot.h"
#include "CAxiPoint.h"
#include "CAxiPointS1.h"
#include "CBundleMorphism.h"
#include "CByteArray.h"
#include "CCellEdge.h"
#include "CDWordArray.h"
#include "CMArc.h"
#include "CMemFile.h"
#include "CObList.h"
#include "CPrArc.h"
#include "CPrPoint.h"
#include "CProfile.h"
#include "CSection.h"
#include "CSide.h"
#include "EdgeCell.h"
#include "CSORJoint.h"
#include "CSectSOR.h"
#include "Section2D.h"
#include "CCylindSect.h"
#include "ClassRegistry.h"
#include "ClipPlane.h"
#include "MirrorSymmetry.h"
#include "ModelSchema.h"
#include "Model.h"
#include "PersistManager.h"
#include "PersistPointer.h"
#include "TranslationSymmetry.h"
#include "ZNLight.h"

namespace {

using Bytes = std::vector<BYTE>;

// An object with the objects it refers to and does not delete itself; the parts go after the
// object, the first part (an axis) last.
struct Built {
    // The parts may still be pointed at by this object, so it has to be gone before any of them is
    // deleted. What the object deletes itself must not be listed in the parts as well, or it would
    // be deleted twice.
    std::unique_ptr<CObject> object;
    // The order of adding matters, since the destructor works backwards from the last entry. An
    // axis goes in before the points built on it.
    std::vector<std::unique_ptr<CObject>> parts;

    // Because a destructor is declared, the compiler would not supply the moves by itself, and the
    // unique pointers rule out copying. Without the defaulted moves the builders could not keep a
    // Built inside a std::function result or hand it from one function to the next.
    Built() = default;
    Built(Built&&) = default;
    Built& operator=(Built&&) = default;
    // Runs the teardown by hand because a vector's own destructor promises no order for its
    // elements. Popping from the back deletes the latest part first: with an axis, a start point
    // and an end point added in that order, the end point goes first and the axis last.
    ~Built()
    {
        object.reset();
        while (!parts.empty()) parts.pop_back();
    }
    // Takes ownership of the part and hands the same pointer back with its own type, so a builder
    // can create, register and use a part in one expression. The pointer stays valid until the
    // Built is destroyed.
    template <class T>
    T* Part(T* part)
    {
        parts.emplace_back(part);
        return part;
    }
};

// How an object travels through the stream: as a tagged object unless its class says otherwise.
struct Transfer {
    // The pointer form of the operator writes a class tag before the object's data, which is what
    // lets the loader below create the right class without being told it.
    std::function<void(CArchive&, CObject&)> store = [](CArchive& ar, CObject& object) { ar << &object; };
    // A null class argument asks for no particular class. RoundTrip compares the class names
    // afterwards, so an object of the wrong class is still noticed.
    std::function<CObject*(CArchive&)> load = [](CArchive& ar) { return ar.ReadObject(nullptr); };
};

using ExpectSame = std::function<void(const CObject& stored, const CObject& loaded)>;

struct RoundTripCase {
    // Needed by the map: indexing with a new class name first makes an empty case, which the
    // assignment then replaces.
    RoundTripCase() = default;
    RoundTripCase(ExpectSame same, std::vector<std::function<Built()>> states, Transfer transfer = {})
        : expectSame(std::move(same)), built(std::move(states)), builtTransfer(std::move(transfer))
    {
    }

    // Runs on a freshly constructed pair as well as on built ones, so a check must cope with
    // whatever the default constructor leaves, such as null points or counts of zero.
    ExpectSame expectSame;
    // Each entry makes a new object whenever it is called. The list may be empty, and then the
    // class is covered by its as-constructed round trip alone.
    std::vector<std::function<Built()>> built;
    // Applies to the built states. The as-constructed test uses the default transfer for each
    // class, even where a case names another one here.
    Transfer builtTransfer;
};

// Turns a check on a concrete class into one on plain objects, so that cases of different classes
// fit in one map. If either object is not a T the cast gives null, the assertion leaves the
// lambda, and the typed check is not run on it.
template <class T>
ExpectSame Same(std::function<void(const T&, const T&)> check)
{
    return [check](const CObject& stored, const CObject& loaded) {
        const auto* a = dynamic_cast<const T*>(&stored);
        const auto* b = dynamic_cast<const T*>(&loaded);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        check(*a, *b);
    };
}

// Wraps a build step for a class that has a default constructor. The result can be called
// repeatedly, and each call gives a separate object. The object belongs to the Built before the
// build step runs, so it is released if that step throws.
template <class T>
std::function<Built()> Make(std::function<void(T&, Built&)> build)
{
    return [build] {
        Built b;
        auto* object = new T;
        b.object.reset(object);
        build(*object, b);
        return b;
    };
}

// ---- values compared ----

void ExpectSamePoint(const C2DPoint* a, const C2DPoint* b)
{
    // Passes when both are null or neither is. Past this line one null test is enough for both
    // pointers. A failed assertion leaves this helper only; the caller carries on with its next
    // comparison.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr) return;
    EXPECT_EQ(a->x, b->x);
    EXPECT_EQ(a->y, b->y);
    EXPECT_EQ(a->flag, b->flag);
}

void ExpectSameAxiPoint(const CAxiPointBase* a, const CAxiPointBase* b)
{
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr) return;
    // The points arrive through a base pointer, so the class name is compared too: an ordinary
    // point and an angular one could otherwise agree in index and value and still be different
    // objects.
    EXPECT_STREQ(a->GetRuntimeClass()->m_lpszClassName, b->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(a->GetKnotIndex(), b->GetKnotIndex());
    EXPECT_EQ(a->GetValue(), b->GetValue());  // bit for bit
}

void ExpectSameSegment(const CMLine& a, const CMLine& b)
{
    EXPECT_EQ(a.OwnsPoints(), b.OwnsPoints());
    ExpectSamePoint(a.GetStart(), b.GetStart());
    ExpectSamePoint(a.GetEnd(), b.GetEnd());
    // Compares sharing, not values: a segment whose two ends are one point must load with one
    // point, not with two equal ones. The coordinate checks above cannot tell these apart.
    EXPECT_EQ(a.GetStart() == a.GetEnd(), b.GetStart() == b.GetEnd());
}

void ExpectSameAxiSegment(const CAxiLine& a, const CAxiLine& b)
{
    // An arc is passed here as a line, so the name check is what catches an arc that comes back as
    // a plain line.
    EXPECT_STREQ(a.GetRuntimeClass()->m_lpszClassName, b.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(a.GetKnotIndex(), b.GetKnotIndex());
    EXPECT_EQ(a.OwnsPoints(), b.OwnsPoints());
    EXPECT_EQ(a.GetCurvature(), b.GetCurvature());
    ExpectSameAxiPoint(a.GetStart(), b.GetStart());
    ExpectSameAxiPoint(a.GetEnd(), b.GetEnd());
}

// Compares the profile's points first and then its segments. The counts are asserted, not merely
// expected, because the loops index both profiles with the count of the stored one.
void ExpectSameProfile(const CProfile& a, const CProfile& b)
{
    EXPECT_STREQ(a.GetName().GetString(), b.GetName().GetString());
    EXPECT_EQ(a.GetMode(), b.GetMode());
    ASSERT_EQ(a.GetKnotPointCount(), b.GetKnotPointCount());
    for (int i = 0; i < a.GetKnotPointCount(); ++i) ExpectSameAxiPoint(a.GetKnotPoint(i), b.GetKnotPoint(i));
    ASSERT_EQ(a.GetSegmentCount(), b.GetSegmentCount());
    for (int i = 0; i < a.GetSegmentCount(); ++i) {
        ExpectSameAxiSegment(*a.GetSegment(i), *b.GetSegment(i));
        // The segments share the profile's own knot points.
        EXPECT_EQ(b.GetSegment(i)->GetStart(), b.GetKnotPoint(i));
        // Segment i runs from knot point i to knot point i + 1, so a profile of three segments is
        // checked up to point 3. Pointers are compared, on the loaded side only: a segment that
        // loaded with private copies of its ends would pass the value checks but fail here.
        EXPECT_EQ(b.GetSegment(i)->GetEnd(), b.GetKnotPoint(i + 1));
    }
}

void ExpectSamePrPoint(const CPrPoint* a, const CPrPoint* b)
{
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr) return;
    EXPECT_EQ(a->GetJointFlag(), b->GetJointFlag());
    EXPECT_EQ(a->GetMode(), b->GetMode());
    ExpectSameProfile(a->GetProfile(0), b->GetProfile(0));
    ExpectSameProfile(a->GetProfile(1), b->GetProfile(1));
    // The count is asserted before the flags are read, so the loop cannot ask the loaded point for
    // a knot it does not have.
    ASSERT_EQ(a->GetKnotFlagCount(), b->GetKnotFlagCount());
    for (int k = 0; k < a->GetKnotFlagCount(); ++k) EXPECT_EQ(a->IsKnotFlagOff(k), b->IsKnotFlagOff(k));
}

void ExpectSamePrLine(const CPrLine& a, const CPrLine& b)
{
    ExpectSamePrPoint(a.GetStartPoint(), b.GetStartPoint());
    ExpectSamePrPoint(a.GetEndPoint(), b.GetEndPoint());
}

// Works for any array type with GetSize and GetAt. A size mismatch ends the comparison, and the
// index is streamed into the message so that a failure names the element.
template <class Array>
void ExpectSameValues(const Array& a, const Array& b)
{
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) EXPECT_EQ(a.GetAt(i), b.GetAt(i)) << i;
}

// Elements of object collections: same classes, the same sharing, points of the same values.
void ExpectSameElements(const std::vector<CObject*>& a, const std::vector<CObject*>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i] == nullptr, b[i] == nullptr) << i;
        if (a[i] == nullptr) continue;
        EXPECT_STREQ(a[i]->GetRuntimeClass()->m_lpszClassName, b[i]->GetRuntimeClass()->m_lpszClassName);
        // For elements that are not points both casts give null, and ExpectSamePoint accepts two
        // nulls, so the line does nothing for them.
        ExpectSamePoint(dynamic_cast<const C2DPoint*>(a[i]), dynamic_cast<const C2DPoint*>(b[i]));
        // Compares each pair with the same pair on the other side. For a stored p, q, null, p,
        // element 3 equals element 0 and differs from 1 and 2; had the reader made a second object
        // for p, the pair 3, 0 would be equal on the stored side and different on the loaded one.
        for (size_t j = 0; j < i; ++j) EXPECT_EQ(a[i] == a[j], b[i] == b[j]) << i << ", " << j;
    }
}

// The copied pointers still belong to whoever owned them before; the vector deletes nothing.
std::vector<CObject*> ElementsOf(const CObArray& array)
{
    std::vector<CObject*> out;
    for (int i = 0; i < array.GetSize(); ++i) out.push_back(array.GetAt(i));
    return out;
}

std::vector<CObject*> ElementsOf(const CObList& list)
{
    std::vector<CObject*> out;
    // GetNext returns the element at the position and moves the position on, setting it to null
    // after the last one. That is why the loop header has no step of its own, and why an empty
    // list gives an empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) out.push_back(list.GetNext(pos));
    return out;
}

void ExpectSameSymmetry(const Symmetry& a, const Symmetry& b)
{
    EXPECT_EQ(a.IsVisible(), b.IsVisible());
    EXPECT_EQ(a.IsEnabled(), b.IsEnabled());
    EXPECT_EQ(a.ReversesOrientation(), b.ReversesOrientation());
    EXPECT_EQ(a.GetRepeatCount(), b.GetRepeatCount());
}

void ExpectSameLine(const StraightLine& a, const StraightLine& b)
{
    // Coordinates are numbered from 1 to 3 here, not from 0, and they are compared exactly,
    // without a tolerance.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(a.point(k), b.point(k));
        EXPECT_EQ(a.direction(k), b.direction(k));
    }
}

// ---- built states ----

CAxiBase* NewAxis(int intervals)
{
    // Returns an axis that nobody owns yet. The callers pass it straight to Part.
    auto* axis = new CAxiBase;
    axis->InitUniform(CAxiBase::kDefaultLength, intervals);
    return axis;
}

CPrPoint* NewPrPoint(Built& b, CAxiBase* axis, double x, double y)
{
    // The axis must already be among the parts when this is called. The point is then added after
    // it and deleted before it, so it never outlives the axis it was built on.
    auto* p = b.Part(new CPrPoint(CPrPoint::kCartesian, 0, axis));
    p->SetCoordinates(x, y);
    return p;
}

template <class Line>
void BuildPrLine(Line& line, Built& b)
{
    // Adds the axis, then the start point, then the end point. Teardown therefore deletes the
    // line, the end point, the start point and last the axis. Creating a point before the axis is
    // registered would turn that order round.
    CAxiBase* axis = b.Part(NewAxis(2));
    line.SetStartPoint(NewPrPoint(b, axis, 0.0, 1.0));
    line.SetEndPoint(NewPrPoint(b, axis, 2.0, 1.0));
    line.SetAxis(axis);
}

void BuildProfile(CProfile& p, Built& b)
{
    p.SetAxisAndInit(b.Part(NewAxis(3)));
    p.SetConstant(2.5);
    p.SetName("width");
}

// Angles in (-pi, pi] that dividing by pi and multiplying back would change in the last bit,
// and values that only come into range by folding.
constexpr double kStoredAngles[] = {0.785398163397448, -2.35619449019234, 18.75, -7.5};

void ResolveCellLinks(CEdge& loop)
{
    // Links are looked up cell by cell, so the loops they name must have been read already.
    // Calling this while a section is still being read would miss loops that come later in it.
    for (int i = 0; i < loop.GetCellCount(); ++i) loop.GetCell(i)->ResolveLink();
}

// The cells of a loaded loop, or of a loaded flat section's loops, find the loops they name.
void ResolveLoopLinks(CObject* object)
{
    // The casts give null for a null object or one of another class, so the function can be handed
    // whatever the archive returned. A null result is then reported by RoundTrip, not here.
    if (auto* loop = dynamic_cast<CEdge*>(object)) ResolveCellLinks(*loop);
    if (auto* flat = dynamic_cast<Section2D*>(object)) {
        for (int e = 0; e < flat->GetEdges().GetCount(); ++e) ResolveCellLinks(*flat->GetEdges().GetAt(e));
    }
}

std::map<std::string, RoundTripCase> Cases()
{
    // The keys are the runtime class names, character for character. The tests look cases up by
    // those names, so a misspelt key shows up twice: as a class without a case and as a case
    // without a class.
    std::map<std::string, RoundTripCase> cases;
    cases["CObArray"] = {Same<CObArray>([](const CObArray& a, const CObArray& b) { ExpectSameElements(ElementsOf(a), ElementsOf(b)); }),
                         {Make<CObArray>([](CObArray& a, Built& b) {
                             // The same point goes in at both ends of the array, with another
                             // point and a null between. The record has to keep the repeated entry
                             // as one object and the null as an entry of its own. The point is
                             // registered as a part once, since it is to be deleted once.
                             CObject* p = b.Part(new C2DPoint(1.0, 2.0));
                             a.Add(p);
                             a.Add(b.Part(new C2DPoint(3.0, 4.0)));
                             a.Add(nullptr);
                             a.Add(p);
                         })}};
    cases["CObList"] = {Same<CObList>([](const CObList& a, const CObList& b) { ExpectSameElements(ElementsOf(a), ElementsOf(b)); }),
                        {Make<CObList>([](CObList& l, Built& b) {
                            // The first point is listed twice and registered as a part once, which
                            // tests sharing in a list as the array case does for arrays.
                            CObject* p = b.Part(new C2DPoint(1.0, 2.0));
                            l.AddTail(p);
                            l.AddTail(b.Part(new C2DPoint(3.0, 4.0)));
                            l.AddTail(p);
                        })}};
    cases["CByteArray"] = {Same<CByteArray>([](const CByteArray& a, const CByteArray& b) { ExpectSameValues(a, b); }),
                           {Make<CByteArray>([](CByteArray& a, Built&) {
                               // Zero and 255 are the two ends of a byte's range, so a value that
                               // is dropped as empty or widened with a sign would show.
                               for (BYTE v : {1, 0, 255}) a.Add(v);
                           })}};
    cases["CDWordArray"] = {Same<CDWordArray>([](const CDWordArray& a, const CDWordArray& b) { ExpectSameValues(a, b); }),
                            {Make<CDWordArray>([](CDWordArray& a, Built&) {
                                // The second value has its highest bit set and fills all 32 bits,
                                // so a reader that kept fewer bits would not give it back.
                                for (DWORD v : {1u, 0xDEADBEEFu}) a.Add(v);
                            })}};
    // The light set travels in the model's own form; the framework's Serialize stores nothing.
    Transfer lights;
    // Writes the set's data without a class tag, so the loader cannot learn from the stream what
    // to create. Both sides must pass the same schema.
    lights.store = [](CArchive& ar, CObject& object) { static_cast<ZNLight&>(object).Serialize(ar, ZNLight::kSchema); };
    lights.load = [](CArchive& ar) {
        // The set is created here and not by the archive, so the archive has no record of it.
        // RoundTrip takes its plain delete branch for such an object.
        auto* set = new ZNLight;
        set->Serialize(ar, ZNLight::kSchema);
        return static_cast<CObject*>(set);
    };
    cases["ZNLight"] = {Same<ZNLight>([](const ZNLight& a, const ZNLight& b) {
                            ASSERT_EQ(a.GetCount(), b.GetCount());
                            for (int i = 0; i < a.GetCount(); ++i) {
                                for (int k = 0; k < 3; ++k) EXPECT_EQ(a.GetLight(i)->factors[k], b.GetLight(i)->factors[k]);
                            }
                        }),
                        {Make<ZNLight>([](ZNLight& set, Built&) {
                            // The count is set first, since light 1 exists only once there are at
                            // least two.
                            set.SetCount(2);
                            set.GetLight(1)->factors[0] = 0.5f;
                        })},
                        lights};
    // There is nothing to compare beyond what RoundTrip checks itself: the class name, the equal
    // bytes and the fully read record. The case must still exist, because each serialisable class
    // is required to have one.
    cases["CElem"] = {Same<CElem>([](const CElem&, const CElem&) {}), {}};
    cases["CLineElem"] = {Same<CLineElem>([](const CLineElem& a, const CLineElem& b) { EXPECT_EQ(a.OwnsPoints(), b.OwnsPoints()); }), {}};
    cases["CPrElem"] = {Same<CPrElem>([](const CPrElem&, const CPrElem&) {}), {}};
    cases["C2DPoint"] = {Same<C2DPoint>([](const C2DPoint& a, const C2DPoint& b) { ExpectSamePoint(&a, &b); }),
                         {Make<C2DPoint>([](C2DPoint& p, Built&) {
                             p.SetXY(1.5, -2.25);
                             // This is the character '0', with code 48, and not the number zero.
                             p.flag = '0';
                         })}};
    cases["CMLine"] = {Same<CMLine>(ExpectSameSegment),
                       {[] {
                            // This line does not delete its points, so they are registered as
                            // parts. The state is built by hand because Make can only use the
                            // default constructor.
                            Built b;
                            auto* line = new CMLine(3);
                            b.object.reset(line);
                            b.Part(line->GetStart());
                            b.Part(line->GetEnd());
                            line->SetStart(0.0, 1.0);
                            line->SetEnd(2.0, 3.0);
                            return b;
                        },
                        [] {
                            Built b;
                            // Here the points belong to the line and go with it. Registering them
                            // as parts too would delete them twice.
                            auto* line = new CMLine(CMLine::kOwnedPoints);
                            b.object.reset(line);
                            line->SetStart(-1.0, 0.5);
                            line->SetEnd(4.0, 0.5);
                            return b;
                        }}};
    cases["CMArc"] = {Same<CMArc>([](const CMArc& a, const CMArc& b) {
                          ExpectSameSegment(a, b);
                          EXPECT_EQ(a.curvature, b.curvature);
                          EXPECT_EQ(a.IsGeometryValid(), b.IsGeometryValid());
                          // The centre is allowed a difference of 1e-12, while the end points and
                          // the curvature above must match exactly.
                          EXPECT_NEAR(a.GetCenter().x, b.GetCenter().x, 1e-12);
                          EXPECT_NEAR(a.GetCenter().y, b.GetCenter().y, 1e-12);
                      }),
                      {[] {
                          Built b;
                          auto* arc = new CMArc(CMLine::kOwnedPoints);
                          b.object.reset(arc);
                          arc->SetStart(0.0, 0.0);
                          arc->SetEnd(2.0, 0.0);
                          arc->curvature = 0.5;
                          // The curvature is assigned as a plain field, so Update comes last, when
                          // both ends and the curvature have their final values.
                          arc->Update();
                          return b;
                      }}};
    cases["CPrPoint"] = {Same<CPrPoint>([](const CPrPoint& a, const CPrPoint& b) { ExpectSamePrPoint(&a, &b); }),
                         {[] {
                             Built b;
                             CAxiBase* axis = b.Part(NewAxis(2));
                             // Built with its constructor arguments instead of through Make, which
                             // would use the default constructor. The axis is registered on the
                             // line before and so outlives the point.
                             b.object.reset(new CPrPoint(CPrPoint::kCartesian, 0, axis));
                             auto* p = static_cast<CPrPoint*>(b.object.get());
                             p->SetCoordinates(3.0, -1.0);
                             p->SetJointFlag(false);
                             return b;
                         }}};
    cases["CPrLine"] = {Same<CPrLine>(ExpectSamePrLine), {Make<CPrLine>(BuildPrLine<CPrLine>)}};
    cases["CPrArc"] = {Same<CPrArc>([](const CPrArc& a, const CPrArc& b) {
                           ExpectSamePrLine(a, b);
                           ExpectSameProfile(a.GetCurvatureProfile(), b.GetCurvatureProfile());
                           EXPECT_EQ(a.IsRadiusMode(), b.IsRadiusMode());
                       }),
                       {Make<CPrArc>([](CPrArc& arc, Built& b) {
                           // Gives the arc its end points and its axis first; the curvature
                           // profile is filled after that.
                           BuildPrLine(arc, b);
                           arc.GetCurvatureProfile().SetConstant(0.25);
                       })}};
    cases["CAxiPointBase"] = {Same<CAxiPointBase>([](const CAxiPointBase& a, const CAxiPointBase& b) { ExpectSameAxiPoint(&a, &b); }),
                              {Make<CAxiPointBase>([](CAxiPointBase& p, Built&) { p.SetKnotIndex(2); })}};
    cases["CAxiPoint"] = {Same<CAxiPoint>([](const CAxiPoint& a, const CAxiPoint& b) { ExpectSameAxiPoint(&a, &b); }),
                          {Make<CAxiPoint>([](CAxiPoint& p, Built&) {
                              p.SetKnotIndex(1);
                              p.SetValue(2.5, false);
                          })}};
    RoundTripCase angles{Same<CAxiPointS1>([](const CAxiPointS1& a, const CAxiPointS1& b) { ExpectSameAxiPoint(&a, &b); }), {}};
    // One built state for each angle, in order, so a trace reading \"built state 2\" means 18.75.
    // That value less three full turns is about -0.0996, and the last one, -7.5, plus one turn is
    // about -1.2168.
    for (double angle : kStoredAngles) {
        // The angle is captured by value because the builder runs long after this loop has ended.
        angles.built.push_back(Make<CAxiPointS1>([angle](CAxiPointS1& p, Built&) {
            p.SetKnotIndex(1);
            p.SetValue(angle, false);
        }));
    }
    cases["CAxiPointS1"] = angles;
    cases["CAxiKnot"] = {Same<CAxiKnot>([](const CAxiKnot& a, const CAxiKnot& b) {
                             EXPECT_EQ(a.z, b.z);
                             EXPECT_EQ(a.type, b.type);
                         }),
                         {Make<CAxiKnot>([](CAxiKnot& k, Built&) { k.z = 7.25; })}};
    // Takes a plain function pointer, which is why the callers put a plus sign before their
    // lambdas: it converts a lambda without captures to a pointer, and the parameter could not be
    // deduced from the lambda itself.
    auto axiSegment = [](auto* segment) {
        return [segment] {
            Built b;
            b.object.reset(segment());
            auto* line = static_cast<CAxiLine*>(b.object.get());
            // Asks the segment who owns its points, so one builder serves both kinds. Points the
            // segment deletes itself must stay out of the parts.
            if (!line->OwnsPoints()) {
                b.Part(line->GetStart());
                b.Part(line->GetEnd());
            }
            // The two ends get different values, so a record that swapped them would not pass.
            line->GetStart()->SetValue(1.0, false);
            line->GetEnd()->SetValue(-0.5, false);
            return b;
        };
    };
    cases["CAxiLine"] = {Same<CAxiLine>(ExpectSameAxiSegment),
                         {axiSegment(+[] { return new CAxiLine(0, 1, 3); }),
                          axiSegment(+[] { return new CAxiLine(1, 0, CAxiLine::kOwnedPoints); })}};
    cases["CAxiArc"] = {Same<CAxiArc>(ExpectSameAxiSegment), {axiSegment(+[] {
                            auto* arc = new CAxiArc(0, 2, CAxiLine::kOwnedPoints);
                            arc->SetCurvature(0.125);
                            return static_cast<CAxiLine*>(arc);
                        })}};
    cases["CAxiBase"] = {Same<CAxiBase>([](const CAxiBase& a, const CAxiBase& b) {
                             ASSERT_EQ(a.GetKnotCount(), b.GetKnotCount());
                             for (int i = 0; i < a.GetKnotCount(); ++i) EXPECT_EQ(a.GetKnot(i), b.GetKnot(i));
                         }),
                         {Make<CAxiBase>([](CAxiBase& axis, Built&) { axis.InitUniform(12.0, 3); })}};
    cases["CProfile"] = {Same<CProfile>(ExpectSameProfile), {Make<CProfile>(BuildProfile)}};
    cases["PersistPointer"] = {Same<PersistPointer>([](const PersistPointer& a, const PersistPointer& b) {
                                   EXPECT_EQ(a.GetValue(), b.GetValue());
                                   // The number must survive the trip, but a pointer that has just
                                   // been loaded must not count as resolved.
                                   EXPECT_FALSE(b.IsResolved());
                               }),
                               {Make<PersistPointer>([](PersistPointer& p, Built&) { p.SetValue(7); })}};
    // The block always carries the schema the writer stores.
    cases["PersistManager"] = {Same<PersistManager>([](const PersistManager&, const PersistManager& b) {
                                   // Looks at the loaded object alone and compares it with the
                                   // constant, since the schema of the stored object need not be
                                   // the written one.
                                   EXPECT_EQ(static_cast<DWORD>(b.GetSchema()), PersistManager::kWrittenSchema);
                               }),
                               {}};
    auto sameMorphism = [](const CBundleMorphism& a, const CBundleMorphism& b) {
        CObArray pa, pb;
        // GetParameters is not a const method, hence the casts. It fills the arrays with pointers
        // to profiles that still belong to the morphisms.
        const_cast<CBundleMorphism&>(a).GetParameters(pa);
        const_cast<CBundleMorphism&>(b).GetParameters(pb);
        ASSERT_EQ(pa.GetSize(), pb.GetSize());
        for (int i = 0; i < pa.GetSize(); ++i) {
            ExpectSameProfile(*static_cast<const CProfile*>(pa.GetAt(i)), *static_cast<const CProfile*>(pb.GetAt(i)));
        }
    };
    auto buildMorphism = [](CBundleMorphism& m, Built& b) {
        m.SetAxis(b.Part(NewAxis(2)));
        // Defaults come before the constant, so that they cannot replace the 1.5 the state is
        // meant to store. The axis is set before both.
        m.InitDefaults();
        m.GetXTranslation().SetConstant(1.5);
    };
    cases["CBundleMorphism"] = {Same<CBundleMorphism>(sameMorphism), {Make<CBundleMorphism>(buildMorphism)}};
    cases["CBundlePolarMorphism"] = {Same<CBundlePolarMorphism>(sameMorphism), {Make<CBundlePolarMorphism>(buildMorphism)}};
    // Shared by the section classes below, each of which adds checks for its own data. Children
    // are compared by name and symmetries by kind, in order; the values of a symmetry are checked
    // in the case of its own class.
    auto sameSection = [](const CSection& a, const CSection& b) {
        EXPECT_EQ(a.GetName().str(), b.GetName().str());
        EXPECT_EQ(a.GetResolution(), b.GetResolution());
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(a.GetLocalFrame().origin(k), b.GetLocalFrame().origin(k));
        EXPECT_EQ(a.GetMaterial().shininess, b.GetMaterial().shininess);
        ASSERT_EQ(a.GetChildCount(), b.GetChildCount());
        for (int i = 0; i < b.GetChildCount(); ++i) {
            // The parent must be the loaded section itself. A child left without a parent, or
            // pointing at some other section, fails here even if its name is right.
            EXPECT_EQ(b.GetChild(i)->GetParent(), &b);
            EXPECT_EQ(a.GetChild(i)->GetName().str(), b.GetChild(i)->GetName().str());
        }
        auto& sa = *const_cast<CSection&>(a).GetSymmetries();
        auto& sb = *const_cast<CSection&>(b).GetSymmetries();
        ASSERT_EQ(sa.GetSize(), sb.GetSize());
        for (int i = 0; i < sb.GetSize(); ++i) EXPECT_EQ(sa.GetSymmetry(i)->GetKind(), sb.GetSymmetry(i)->GetKind());
    };
    cases["CSection"] = {Same<CSection>(sameSection), {Make<CSection>([](CSection& s, Built&) {
                             s.SetName("Hull");
                             s.SetResolution(6);
                             s.GetLocalFrame().SetOrigin(1.5, -2, 0.25);
                             auto* child = new CSection;
                             child->SetName("Fin");
                             // The section takes over the child, and likewise the symmetry added
                             // below, so neither is registered as a part.
                             s.AddChild(child);
                             s.GetSymmetries()->AddSymmetry(new MirrorSymmetry);
                         })}};
    // Identifiers are numbered per file: each store is a file of its own. A save writes only the
    // links its load resolved (an identifier read from another file names nothing in the file it
    // writes), so the load resolves the links of the loops it read, as a model's load does once
    // its sections are read.
    Transfer ownFile;
    ownFile.store = [](CArchive& ar, CObject& object) {
        // RoundTrip stores twice and compares the bytes. If the numbering ran on from the first
        // store, the same loop would get a different identifier in the second and the records
        // would differ.
        theClassRegistry.BeginFile();
        ar << &object;
    };
    ownFile.load = [](CArchive& ar) {
        CObject* object = ar.ReadObject(nullptr);
        // Has to come before the object is returned, because RoundTrip stores it again next, and
        // links not resolved by then would be missing from the second record.
        ResolveLoopLinks(object);
        return object;
    };
    auto sameEdge = [](const CEdge& a, const CEdge& b) {
        EXPECT_EQ(a.IsBackward(), b.IsBackward());
        EXPECT_EQ(a.IsRegistered(), b.IsRegistered());
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(a.GetFrame().origin(k), b.GetFrame().origin(k));
        ASSERT_EQ(a.GetCellCount(), b.GetCellCount());
        for (int i = 0; i < b.GetCellCount(); ++i) {
            EXPECT_EQ(a.GetCell(i)->GetFirstIndex(), b.GetCell(i)->GetFirstIndex());
            EXPECT_EQ(a.GetCell(i)->GetSecondIndex(), b.GetCell(i)->GetSecondIndex());
            // The two cells name different loop objects, one stored and one loaded, so what is
            // compared is whether a link is present, not where it points.
            EXPECT_EQ(a.GetCell(i)->GetLink() != nullptr, b.GetCell(i)->GetLink() != nullptr) << "cell " << i;
            // Each loaded cell must refer to the frame inside its own loaded loop, so the address
            // is compared and not the frame's values.
            EXPECT_EQ(b.GetCell(i)->GetFrame(), &b.GetFrame());
        }
    };
    auto fillEdge = [](CEdge& edge, int cells) {
        for (int i = 0; i < cells; ++i) {
            auto* cellEdge = new CCellEdge(0, CCellEdge::makeAndOwnBoth);
            edge.AddCell(cellEdge);
            // The edge is reference counted. Release gives up the reference held since its
            // creation, and must follow AddCell, by which time the cell has the edge.
            cellEdge->Release();
        }
    };
    cases["CEdge"] = {Same<CEdge>(sameEdge), {Make<CEdge>([fillEdge](CEdge& edge, Built&) {
                          fillEdge(edge, 2);
                          // Cell 1 links to the loop it belongs to, so the one record contains
                          // what the link names and the load can resolve it. Cell 0 stays without
                          // a link, which covers the other outcome.
                          edge.GetCell(1)->Link(&edge, 0, 1);
                          edge.SetMode(true);
                          edge.SetRegistered(true);
                          edge.GetFrame().SetOrigin(0.5, -1, 8);
                      })},
                      ownFile};
    // A record of one cell holds no loop for a link to name: the linked cells are the loops' cases.
    cases["EdgeCell"] = {Same<EdgeCell>([](const EdgeCell& a, const EdgeCell& b) {
                             EXPECT_EQ(a.GetFirstIndex(), b.GetFirstIndex());
                             EXPECT_EQ(a.GetSecondIndex(), b.GetSecondIndex());
                             EXPECT_EQ(b.GetStoredLink(), 0u);
                             // The built state raises this flag, yet the loaded cell must have it
                             // down: the flag is not expected to travel in the record.
                             EXPECT_FALSE(b.GetFlag());
                         }),
                         {Make<EdgeCell>([](EdgeCell& cell, Built& b) {
                             CEdge* loop = b.Part(new CEdge);
                             cell.Link(loop, 4, 2);
                             // The link is made and taken away again, so the loaded cell is
                             // expected to report a stored link of 0. The loop is a part and
                             // outlives the cell.
                             cell.ClearLink(loop);
                             cell.SetFlag(true);
                         })},
                         ownFile};
    // The helper lambdas are captured by value because they are locals of this function, while the
    // checks run after it has returned.
    cases["Section2D"] = {Same<Section2D>([sameSection, sameEdge](const Section2D& a, const Section2D& b) {
                              sameSection(a, b);
                              for (int e = 0; e < 2; ++e) {
                                  EXPECT_EQ(a.IsCoverWanted(e), b.IsCoverWanted(e));
                                  EXPECT_EQ(a.GetCoverState(e), b.GetCoverState(e));
                              }
                              EXPECT_EQ(a.GetEdges().GetCapacity(), b.GetEdges().GetCapacity());
                              ASSERT_EQ(a.GetEdges().GetCount(), b.GetEdges().GetCount());
                              for (int i = 0; i < b.GetEdges().GetCount(); ++i) sameEdge(*a.GetEdges().GetAt(i), *b.GetEdges().GetAt(i));
                          }),
                          {Make<Section2D>([fillEdge](Section2D& s, Built&) {
                              s.SetName("Bow");
                              s.SetCoverFlag(1, false);
                              s.SetCoverEdge(0, false);
                              // Setting the count makes the two loops that are fetched and filled
                              // below, so it has to come first.
                              s.GetEdges().SetCount(2);
                              CEdge& e0 = *s.GetEdges().GetAt(0);
                              CEdge& e1 = *s.GetEdges().GetAt(1);
                              fillEdge(e0, 2);
                              fillEdge(e1, 1);
                              // The first loop links to the second, so the link can be resolved
                              // only when both have been read. This is what makes resolving a step
                              // after the load and not part of reading a cell.
                              e0.GetCell(0)->Link(&e1, 0, 1);
                              e1.SetRegistered(true);
                              e1.SetMode(true);
                              e0.GetFrame().SetOrigin(0, 0, 2);
                          })},
                          ownFile};
    cases["CSectSOR"] = {Same<CSectSOR>([sameSection](const CSectSOR& a, const CSectSOR& b) {
                             sameSection(a, b);
                             const CSORStrip& sa = a.GetStrip();
                             const CSORStrip& sb = b.GetStrip();
                             EXPECT_EQ(sa.GetProfile().GetCount(), sb.GetProfile().GetCount());
                             ASSERT_EQ(sa.GetJointCount(), sb.GetJointCount());
                             for (int i = 0; i < sa.GetJointCount(); ++i) {
                                 EXPECT_EQ(sa.GetJoint(i)->IsCorner(), sb.GetJoint(i)->IsCorner()) << "joint " << i;
                             }
                         }),
                         {Make<CSectSOR>([](CSectSOR& s, Built&) {
                             s.SetName("Spindle");
                             s.CreateShape(3, false, 0);
                             // One joint is changed from a corner to a smooth one, after
                             // CreateShape has made the joints, so a load that gave all joints the
                             // same setting would be noticed.
                             s.GetStrip().GetJoint(1)->SetCorner(false);
                         })},
                         ownFile};
    const auto sameSwept = [sameSection](const C3DSection& a, const C3DSection& b) {
        sameSection(a, b);
        EXPECT_EQ(a.GetElementCount(), b.GetElementCount());
        EXPECT_EQ(a.GetRadius(), b.GetRadius());
        // Going through std::string compares the text of the element type, whatever form the
        // getter returns it in.
        EXPECT_EQ(std::string(a.GetElementType()), std::string(b.GetElementType()));
        EXPECT_EQ(a.GetAxialBase().GetKnotCount(), b.GetAxialBase().GetKnotCount());
        EXPECT_EQ(a.GetOutline().GetSegmentCount(), b.GetOutline().GetSegmentCount());
    };
    cases["C3DSection"] = {Same<C3DSection>(sameSwept), {Make<C3DSection>([](C3DSection& s, Built&) {
                               s.SetName("Spar");
                               s.SetElementCount(6);
                               s.SetRadius(1.5);
                           })},
                           ownFile};
    cases["CCylindSect"] = {Same<CCylindSect>([sameSwept](const CCylindSect& a, const CCylindSect& b) {
                                sameSwept(a, b);
                                EXPECT_EQ(a.GetCylinderRadius(), b.GetCylinderRadius());
                            }),
                            {Make<CCylindSect>([](CCylindSect& s, Built&) {
                                s.SetName("Drum");
                                s.SetCylinderRadius(2.75);
                            })},
                            ownFile};
    cases["CSide"] = {Same<CSide>([](const CSide& a, const CSide& b) {
                          EXPECT_EQ(a.GetFlag(), b.GetFlag());
                          // A side that has its edge is stored with the edge's identifier, and one
                          // without with the identifier it already holds. The registry is asked
                          // after both stores, so this case keeps the default transfer: starting a
                          // new file before the second store would begin the numbering again.
                          const DWORD stored = a.GetEdge() != nullptr ? theClassRegistry.IdentifierOf(a.GetEdge()) : a.GetStoredEdgeId();
                          EXPECT_EQ(b.GetStoredEdgeId(), stored);
                      }),
                      {Make<CSide>([](CSide& side, Built&) {
                          auto* edge = new CCellEdge;
                          side.SetEdge(edge);
                          // The side holds the edge by now, so the creator's reference can go.
                          // Releasing before SetEdge would give up the only reference.
                          edge->Release();
                          side.SetFlag(false);
                      })}};
    cases["Symmetry"] = {Same<Symmetry>(ExpectSameSymmetry), {Make<Symmetry>([](Symmetry& sym, Built&) {
                             sym.SetVisible(true);
                             sym.Enable(false);
                             sym.SetRepeatCount(6);
                         })}};
    cases["AxialSymmetry"] = {Same<AxialSymmetry>([](const AxialSymmetry& a, const AxialSymmetry& b) {
                                  ExpectSameSymmetry(a, b);
                                  ExpectSameLine(a.GetAxis(), b.GetAxis());
                                  EXPECT_EQ(a.GetAngle(), b.GetAngle());
                              }),
                              {Make<AxialSymmetry>([](AxialSymmetry& sym, Built&) {
                                  sym.SetRepeatCount(5);
                                  sym.SetAxis(StraightLine(1.0, 1.0, 0.0));
                                  // SetAxis takes a whole line, so the point is set after it; the
                                  // other way round, the new line would replace the point.
                                  sym.GetGeometry()->SetPoint(0.5, -2.0, 3.0);
                              })}};
    cases["MirrorSymmetry"] = {Same<MirrorSymmetry>([](const MirrorSymmetry& a, const MirrorSymmetry& b) {
                                   ExpectSameSymmetry(a, b);
                                   ExpectSameLine(a.GetPlane(), b.GetPlane());
                               }),
                               {Make<MirrorSymmetry>([](MirrorSymmetry& sym, Built&) {
                                   sym.SetReversesOrientation(false);
                                   sym.SetPlane(StraightLine(0.0, 3.0, 4.0));
                               })}};
    cases["TranslationSymmetry"] = {Same<TranslationSymmetry>([](const TranslationSymmetry& a, const TranslationSymmetry& b) {
                                        ExpectSameSymmetry(a, b);
                                        for (int k = 1; k <= 3; ++k) EXPECT_EQ(a.GetVector()(k), b.GetVector()(k));
                                    }),
                                    {Make<TranslationSymmetry>([](TranslationSymmetry& sym, Built&) {
                                        sym.SetVisible(true);
                                        sym.SetVector(-1.25, 0.0, 7.5);
                                    })}};
    // A loaded plane is neither applied nor shown; the built state stores both as such.
    cases["ClipPlane"] = {Same<ClipPlane>([](const ClipPlane& a, const ClipPlane& b) {
                              PlaneEquation ea, eb;
                              // The plane is compared by its equation and not by the point and
                              // direction it was set from. Another point in the same plane, with
                              // the same direction, describes the same plane.
                              a.GetPlaneEquation(ea);
                              b.GetPlaneEquation(eb);
                              EXPECT_EQ(ea.a, eb.a);
                              EXPECT_EQ(ea.b, eb.b);
                              EXPECT_EQ(ea.c, eb.c);
                              EXPECT_EQ(ea.d, eb.d);
                              EXPECT_EQ(a.IsOwnEnabled(), b.IsOwnEnabled());
                              EXPECT_FALSE(b.IsShown());
                              EXPECT_FALSE(b.IsApplied());
                          }),
                          {Make<ClipPlane>([](ClipPlane& plane, Built&) {
                              plane.point.Set(1, 2, 3);
                              plane.direction.Set(0, 0, 1);
                              plane.Enable(true);
                          })}};
    // A model stored as a tagged object, which the system itself never does: its own tag gives
    // the model schema, and the record is the whole model file.
    const auto sameModel = [](const CModel& a, const CModel& b) {
        // Checks the number of sections and one setting. What a section holds is compared in the
        // cases of the section classes.
        EXPECT_EQ(a.GetSectionCount(), b.GetSectionCount());
        EXPECT_EQ(a.IsGlobalAxesShown(), b.IsGlobalAxesShown());
    };
    cases["CModel"] = {Same<CModel>(sameModel), {Make<CModel>([](CModel& m, Built&) {
                           m.ShowGlobalAxes(false);
                           // The model takes over the new section, so it is not registered as a
                           // part.
                           m.AddSection(new Section2D, -1);
                       })}};
    cases["C3DModel"] = {Same<C3DModel>(sameModel), {Make<C3DModel>([](C3DModel& m, Built&) {
                             m.AddSection(new Section2D, -1);
                             m.AddSection(new Section2D, -1);
                         })}};
    return cases;
}

// Each test writes files of its own; a load may set the model schema, which is put back.
class RecordRoundTripTest : public testing::Test {
protected:
    // The registry is shared by all tests in the program, so numbering is started afresh both
    // before and after each test and no identifier carries over.
    void SetUp() override { theClassRegistry.BeginFile(); }
    void TearDown() override
    {
        theClassRegistry.BeginFile();
        geomSetCurSchema(m_savedSchema);
    }

    // Store, load, store again; the loaded object and what its load created are deleted after
    // the comparison.
    static void RoundTrip(CObject& original, const ExpectSame& expectSame, const Transfer& transfer)
    {
        // The first record serves as the input of the load and as the reference for the second
        // store, so it is kept unchanged to the end.
        const Bytes first = archive_bytes::Store([&](CArchive& ar) { transfer.store(ar, original); });
        CMemFile file(first);
        // The archive has to live as long as the loaded object, because it is asked at the end
        // which objects it created.
        CArchive ar(&file, CArchive::load);
        CObject* loaded = nullptr;
        try {
            loaded = transfer.load(ar);
        } catch (const CException& e) {
            char text[256] = {};
            e.GetErrorMessage(text, sizeof text);
            // Leaves this function only, so the tests go on with the next class. Nothing was
            // returned to compare or delete at this point.
            FAIL() << "its own record is refused: " << text;
        }
        ASSERT_NE(loaded, nullptr);
        // Bytes left over would mean that the reader stopped before the end of what the writer
        // stored, even if the values it did read are right.
        EXPECT_EQ(ar.GetBytesRemaining(), 0u);
        EXPECT_STREQ(loaded->GetRuntimeClass()->m_lpszClassName, original.GetRuntimeClass()->m_lpszClassName);
        const Bytes second = archive_bytes::Store([&](CArchive& out) { transfer.store(out, *loaded); });
        EXPECT_EQ(first, second);
        expectSame(original, *loaded);
        // An object made by the archive is deleted through it, together with the other objects the
        // load created; deleting just the loaded one would leak points or an axis it refers to but
        // does not own. An object the transfer made itself, such as the light set, is deleted
        // directly.
        if (ar.WasCreatedSince(0, loaded)) {
            ar.DeleteCreatedSince(0, {loaded});
        } else {
            delete loaded;
        }
    }

private:
    // Read when the fixture is constructed, which is before SetUp and before any load. The test
    // framework makes a new fixture for each test, so each one puts back the schema it found.
    int m_savedSchema = geomGetCurSchema();
};

}  // namespace

// Checks both directions: each registered serialisable class must have a case, and each case must
// name such a class. Expectations are used instead of assertions, so one run lists all the
// mismatches. A newly added serialisable class fails here until it gets a case.
TEST_F(RecordRoundTripTest, EverySerialisableClassHasACase)
{
    const auto cases = Cases();
    std::vector<std::string> serialisable;
    for (const CRuntimeClass* rtc : CRuntimeClass::GetRegisteredClasses()) {
        if (!rtc->IsSerializable()) continue;
        serialisable.push_back(rtc->m_lpszClassName);
        EXPECT_EQ(cases.count(rtc->m_lpszClassName), 1u) << "no round trip for " << rtc->m_lpszClassName;
    }
    for (const auto& [name, c] : cases) {
        EXPECT_NE(std::find(serialisable.begin(), serialisable.end(), name), serialisable.end())
            << name << " is not a serialisable class of the libraries";
    }
}

TEST_F(RecordRoundTripTest, EveryClassAsConstructedLoadsBack)
{
    const auto cases = Cases();
    for (const CRuntimeClass* rtc : CRuntimeClass::GetRegisteredClasses()) {
        if (!rtc->IsSerializable()) continue;
        SCOPED_TRACE(rtc->m_lpszClassName);
        const auto c = cases.find(rtc->m_lpszClassName);
        // Ends the whole test if a case is missing, since there would be no check to run. The test
        // above reports such classes by name.
        ASSERT_NE(c, cases.end());
        // Made by the class's own factory, as an archive would make it, and with nothing set
        // afterwards. The pointer keeps the original alive through the round trip and then deletes
        // it.
        std::unique_ptr<CObject> fresh(rtc->CreateObject());
        ASSERT_NE(fresh, nullptr);
        RoundTrip(*fresh, c->second.expectSame, Transfer{});
    }
}

TEST_F(RecordRoundTripTest, EveryClassBuiltLoadsBack)
{
    for (const auto& [name, c] : Cases()) {
        for (size_t i = 0; i < c.built.size(); ++i) {
            SCOPED_TRACE(name + " built state " + std::to_string(i));
            // Made inside the loop, so the object and its parts live through the round trip and
            // are gone before the next state is built.
            Built built = c.built[i]();
            RoundTrip(*built.object, c.expectSame, c.builtTransfer);
        }
    }
}
