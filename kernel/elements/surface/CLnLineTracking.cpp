// Change tracking of the patch: side flags, modified state, validity and the merged table.
#include <cmath>

#include "CAxiBase.h"
#include "CBundleMorphism.h"
#include "CLnLine.h"
#include "CLnPoint.h"
#include "CParamTable.h"
#include "CSectionAxiBase.h"
#include "ModelContext.h"
#include "NumericConstants.h"

namespace {

// A missing curve, a missing table and an empty table all count as having no keys, so
// MergeParamTables can dereference whichever tables it picks.
bool HasKeys(const CLnPoint* c)
{
    return c != nullptr && c->GetParamTable() != nullptr && c->GetParamTable()->count > 0;
}

void AppendKeys(const CParamTable& table, std::vector<double>& out)
{
    for (int i = 0; i < table.count; ++i) {
        out.push_back(table.GetKey(i));
    }
}

// Both key lists ascend; a key of b that repeats the current key of a is taken once.
void MergeKeys(const CParamTable& a, const CParamTable& b, std::vector<double>& out)
{
    // With a = 0, 5, 10 and b = 0, 7, 10 the result is 0, 5, 7, 10: the 0 and 10 of b are skipped,
    // and the 10 of a is added by the tail loop.
    int i = 0;
    int j = 0;
    while (i < a.count && j < b.count) {
        const double ka = a.GetKey(i);
        const double kb = b.GetKey(j);
        if (std::fabs(kb - ka) < num::kTolerance) {
            // Only b advances, so the key of a stays current and also absorbs further keys of b
            // within the tolerance. The value from a is the one that is kept.
            ++j;
        } else if (ka < kb) {
            out.push_back(ka);
            ++i;
        } else {
            out.push_back(kb);
            ++j;
        }
    }
    // At most one list has keys left here, and they all follow what was already written, so the
    // order still ascends.
    for (; i < a.count; ++i) {
        out.push_back(a.GetKey(i));
    }
    for (; j < b.count; ++j) {
        out.push_back(b.GetKey(j));
    }
}

}  // namespace

void CLnLine::SetSideFlag(char flag, bool sideZero)
{
    char& stored = sideZero ? startSideFlag : endSideFlag;
    modified = stored != flag ? 1 : 0;
    stored = flag;
}

bool CLnLine::IsSideFlagOff(int side) const
{
    // The two curve sides ask the curve's joint flag and the other sides the patch's own flags; a
    // value that is none of the first three is answered as the s = 1 end. Both curves must be set
    // for the curve sides.
    switch (side) {
    case kSideStartCurve:
        return startCurve->IsJointFlagOff();
    case kSideEndCurve:
        return endCurve->IsJointFlagOff();
    case kSideStart:
        return IsStartFlagOff();
    default:
        return IsEndFlagOff();
    }
}

void CLnLine::SetModified(bool flag)
{
    modified = flag ? 1 : 0;
    // IsModified also asks the curves, so clearing the patch's own flag alone would leave the
    // patch reporting a change.
    for (CLnPoint* c : {startCurve, endCurve}) {
        if (c != nullptr) {
            c->SetModified(flag);
        }
    }
}

bool CLnLine::IsModified()
{
    if (modified != 0) {
        return true;
    }
    // A change in the model's morphism counts for the whole patch, whatever its axis;
    // IsSideModified looks at the axis's own morphism instead, knot by knot.
    if (g_modelContext.morphism != nullptr && g_modelContext.morphism->IsModified()) {
        return true;
    }
    return (startCurve != nullptr && startCurve->IsModified()) || (endCurve != nullptr && endCurve->IsModified());
}

CBundleMorphism* CLnLine::GetAxisMorphism() const
{
    // The cast gives null for a null axis and for an axis of another kind, so both mean no
    // morphism, just as disabled morphing does.
    const auto* section = dynamic_cast<const CSectionAxiBase*>(axis);
    return section != nullptr && section->IsMorphingEnabled() ? section->GetMorphism() : nullptr;
}

bool CLnLine::IsSideModified(int side)
{
    if (modified != 0) {
        return true;
    }
    int knot = 0;
    const CBundleMorphism* morphism = GetAxisMorphism();
    // The knot is only meaningful when GetSideKnot returns true, so that test must come before the
    // one that uses it.
    if (morphism != nullptr && GetSideKnot(side, knot) && morphism->IsKnotModified(knot, true)) {
        return true;
    }
    switch (side) {
    case kSideStartCurve:
        return startCurve->IsModified();
    case kSideEndCurve:
        return endCurve->IsModified();
    // An end side runs across the patch and touches both curves, so a change at that end of either
    // one is enough. The argument true selects the s = 0 end.
    case kSideEnd:
        return startCurve->IsEndModified(false) || endCurve->IsEndModified(false);
    case kSideStart:
        return startCurve->IsEndModified(true) || endCurve->IsEndModified(true);
    default:
        return false;
    }
}

void CLnLine::SetCurveModified(int side, bool flag)
{
    if (side == kSideStart) {
        startCurve->SetEndModified(true, flag);
        endCurve->SetEndModified(true, flag);
        return;
    }
    // A curve side changes the whole curve, the s = 1 end included.
    if (side == kSideStartCurve) {
        startCurve->SetModified(flag);
    } else if (side == kSideEndCurve) {
        endCurve->SetModified(flag);
    }
    // Every side but kSideStart arrives here, so kSideEnd sets just these two end flags, while a
    // curve side sets them on top of its whole curve.
    startCurve->SetEndModified(false, flag);
    endCurve->SetEndModified(false, flag);
}

bool CLnLine::IsValid()
{
    // The curves read their knots from the current axial base.
    AxiBaseScope scope(axis);
    for (CLnPoint* c : {startCurve, endCurve}) {
        // A curve that is not set does not make the patch invalid.
        if (c != nullptr && !c->IsValid()) {
            return false;
        }
    }
    return true;
}

bool CLnLine::UpdateParamTable()
{
    // Once the table is marked valid the curves are not asked again until ResetCurves clears the
    // mark, so a change in a curve's keys has to be followed by that call.
    if (tableValid != 0) {
        return false;
    }
    // Both curves are brought up to date, whichever of them rebuilt.
    const bool startRebuilt = startCurve != nullptr && startCurve->UpdateParamTable();
    const bool endRebuilt = endCurve != nullptr && endCurve->UpdateParamTable();
    const bool rebuilt = startRebuilt || endRebuilt;
    // When neither curve rebuilt its table, mergedParams still matches them and is kept.
    if (rebuilt) {
        MergeParamTables();
    }
    tableValid = 1;
    return rebuilt;
}

bool CLnLine::ResetCurves(int /*unused*/)
{
    bool reset = false;
    for (CLnPoint* c : {startCurve, endCurve}) {
        if (c != nullptr && c->ResetParamTable()) {
            reset = true;
        }
    }
    // Cleared even if no curve had anything to reset, so the next UpdateParamTable consults both
    // curves again. Until then mergedParams keeps its old keys.
    tableValid = 0;
    return reset;
}

void CLnLine::MergeParamTables()
{
    // Emptied first, so the list ends up empty when neither curve has keys.
    mergedParams.clear();
    const bool startKeys = HasKeys(startCurve);
    const bool endKeys = HasKeys(endCurve);
    if (startKeys && endKeys) {
        MergeKeys(*startCurve->GetParamTable(), *endCurve->GetParamTable(), mergedParams);
    } else if (startKeys) {
        AppendKeys(*startCurve->GetParamTable(), mergedParams);
    } else if (endKeys) {
        AppendKeys(*endCurve->GetParamTable(), mergedParams);
    }
}
