/*
 * Works out which objects of a loaded record must be deleted directly, by walking the references
 * from its root. AddContainer and AddElement list what one object refers to and whether it owns
 * it, and ObjectsOwnedByLoader follows those references, collecting everything reached and
 * everything owned. The answer is what was reached but is owned by nobody. An ownership rule
 * missing here would delete an object twice, and one too many would leak it, so these rules have
 * to match what the destructors do.
 */
#include "LoaderOwnership.h"

#include <deque>
#include <set>

#include "CAxiLine.h"
#include "CBundleMorphism.h"
#include "CMLine.h"
#include "CMLineStrip.h"
#include "CObArray.h"
#include "CObList.h"
#include "CPrArc.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "CProfile.h"
#include "CEdge.h"
#include "CSectSOR.h"
#include "CSectionAxiBase.h"

namespace {

// The object may be null, and the same object may be listed by several holders with different
// flags; one owning reference is enough to keep it off the loader's list.
struct Reference {
    CObject* object;
    bool owns;
};

using References = std::vector<Reference>;

void AddList(const CObList& list, bool owns, References& out)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) out.push_back({list.GetNext(pos), owns});
}

void AddArray(const CObArray& array, bool owns, References& out)
{
    for (int i = 0; i < array.GetSize(); ++i) out.push_back({array.GetAt(i), owns});
}

// A profile owns its knot points and segments, whoever holds the profile.
void AddProfile(const CProfile& profile, References& out)
{
    for (int i = 0; i < profile.GetKnotPointCount(); ++i) out.push_back({profile.GetKnotPoint(i), true});
    AddArray(profile, true, out);
}

void AddMorphism(CBundleMorphism& morphism, References& out)
{
    // The translation profiles are parts of the morphism, not objects to delete, so only their
    // contents are listed. The polar kind adds two more profiles.
    AddProfile(morphism.GetXTranslation(), out);
    AddProfile(morphism.GetYTranslation(), out);
    if (auto* polar = dynamic_cast<CBundlePolarMorphism*>(&morphism)) {
        AddProfile(polar->GetScale(), out);
        AddProfile(polar->GetRotation(), out);
    }
}

void AddProfileStrip(const CPrStrip& strip, References& out)
{
    AddList(strip.GetJoints(), true, out);
    for (POSITION pos = strip.GetHeadPosition(); pos != nullptr;) {
        CObject* object = strip.GetNext(pos);
        out.push_back({object, true});
        // The strip claims the end points here because the segment itself, when its turn comes in
        // AddElement, reports them as not owned.
        if (const auto* segment = dynamic_cast<const CPrLine*>(object)) {
            out.push_back({segment->GetStartPoint(), true});
            out.push_back({segment->GetEndPoint(), true});
        }
    }
}

// A surface of revolution owns its profile's joints and segments and the segments' points.
void AddRevolutionProfile(CSectSOR& section, References& out)
{
    // The strip is part of the section and is not listed itself. Its contents are listed as owned
    // here, unlike those of a line strip that is walked as an object of its own.
    CMLineStrip& profile = section.GetProfile();
    AddList(profile.GetJoints(), true, out);
    for (POSITION pos = profile.GetHeadPosition(); pos != nullptr;) {
        CObject* object = profile.GetNext(pos);
        out.push_back({object, true});
        if (const auto* segment = dynamic_cast<const CMLine*>(object)) {
            out.push_back({segment->GetStart(), true});
            out.push_back({segment->GetEnd(), true});
        }
    }
}

void AddContainer(CObject* object, References& out)
{
    // The order of the tests matters. Profiles and axial bases are also object arrays, and line
    // strips and boundary loops are also object lists, so the plain array and list tests come
    // after them. Tested earlier, they would report a profile's segments as not owned, and the
    // loader would delete what the profile deletes too.
    if (auto* revolution = dynamic_cast<CSectSOR*>(object)) {
        AddRevolutionProfile(*revolution, out);
    } else if (auto* profile = dynamic_cast<CProfile*>(object)) {
        AddProfile(*profile, out);
    } else if (auto* axis = dynamic_cast<CAxiBase*>(object)) {
        AddArray(*axis, true, out);
        auto* sectionAxis = dynamic_cast<CSectionAxiBase*>(axis);
        if (sectionAxis != nullptr && sectionAxis->GetMorphism() != nullptr) {
            out.push_back({sectionAxis->GetMorphism(), true});
        }
    } else if (auto* array = dynamic_cast<CObArray*>(object)) {
        AddArray(*array, false, out);
    } else if (auto* profileStrip = dynamic_cast<CPrStrip*>(object)) {
        AddProfileStrip(*profileStrip, out);
    } else if (auto* lineStrip = dynamic_cast<CMLineStrip*>(object)) {
        AddList(lineStrip->GetJoints(), false, out);
        AddList(*lineStrip, false, out);
    } else if (auto* loop = dynamic_cast<CEdge*>(object)) {
        AddList(*loop, true, out);
    } else if (auto* list = dynamic_cast<CObList*>(object)) {
        AddList(*list, false, out);
    }
}

void AddElement(CObject* object, References& out)
{
    if (auto* line = dynamic_cast<CMLine*>(object)) {
        // Ownership is asked of each segment, since some segments own their end points and others
        // share them.
        out.push_back({line->GetStart(), line->OwnsPoints()});
        out.push_back({line->GetEnd(), line->OwnsPoints()});
    } else if (auto* axial = dynamic_cast<CAxiLine*>(object)) {
        out.push_back({axial->GetStart(), axial->OwnsPoints()});
        out.push_back({axial->GetEnd(), axial->OwnsPoints()});
    } else if (auto* segment = dynamic_cast<CPrLine*>(object)) {
        out.push_back({segment->GetStartPoint(), false});
        out.push_back({segment->GetEndPoint(), false});
        // An arc is also a profile segment, so it is handled inside that branch: its end points
        // are listed as for any other segment, then the contents of its curvature profile.
        if (auto* arc = dynamic_cast<CPrArc*>(segment)) AddProfile(arc->GetCurvatureProfile(), out);
    } else if (auto* point = dynamic_cast<CPrPoint*>(object)) {
        AddProfile(point->GetProfile(0), out);
        AddProfile(point->GetProfile(1), out);
    } else if (auto* morphism = dynamic_cast<CBundleMorphism*>(object)) {
        AddMorphism(*morphism, out);
    }
}

References ReferencesOf(CObject* object)
{
    References out;
    AddContainer(object, out);
    AddElement(object, out);
    return out;
}

}  // namespace

std::vector<CObject*> ObjectsOwnedByLoader(CObject* root)
{
    std::vector<CObject*> reached{root};
    std::set<CObject*> seen{root};
    std::set<CObject*> owned;
    // Breadth first and without recursion: a record may nest containers as deep as its bytes allow.
    std::deque<CObject*> pending{root};
    while (!pending.empty()) {
        CObject* holder = pending.front();
        pending.pop_front();
        for (const Reference& ref : ReferencesOf(holder)) {
            if (ref.object == nullptr) continue;
            // Noted even when the object was seen before, because the owning reference may be
            // found after one that owns nothing.
            if (ref.owns) owned.insert(ref.object);
            // Each object is queued only on first sight, so shared objects are walked once and
            // references that form a cycle still end.
            if (seen.insert(ref.object).second) {
                reached.push_back(ref.object);
                pending.push_back(ref.object);
            }
        }
    }
    // Filtered only after the whole walk, when every owner is known. Take a line strip with joint
    // P and a segment S that owns its end points P and Q: the walk reaches strip, P, S, Q, and P
    // turns out to be owned only when S is walked. The result is strip, S.
    std::vector<CObject*> result;
    for (CObject* object : reached) {
        if (owned.count(object) == 0) result.push_back(object);
    }
    return result;
}
