// The grid's updates: every column, the columns a change touched, or the cells round an axial
// position; and the blame a meshing failure puts on a profile point.
#include "CCellColumn.h"
#include "CCellGrid.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "ExceptMeshing.h"

void CCellGrid::Blame(int i, ExceptMeshing& failure)
{
    const CPrLine* element = GetColumn(i)->GetElement();
    // Corners 0 and 3 lie on the element's start point, corners 1 and 2 on its end point.
    const bool atStart = failure.m_sideIndex == CLnLine::kSideStart || failure.m_sideIndex == CLnLine::kSideStartCurve;
    CPrPoint* point = element == nullptr ? nullptr : atStart ? element->GetStartPoint() : element->GetEndPoint();
    failure.m_pBlamedPoint = point;
    if (point != nullptr) point->SetJointFlag(false);
    m_bRangeValid = 0;
}

template <class Run>
void CCellGrid::RunBlaming(Run run)
{
    for (int i = 0; i < GetColumnCount(); ++i) {
        try {
            run(*GetColumn(i));
        } catch (ExceptMeshing& failure) {
            Blame(i, failure);
            throw;
        }
    }
}

void CCellGrid::UpdateAll()
{
    RunBlaming([](CCellColumn& column) { column.Update(); });
}

void CCellGrid::UpdateRange(double z, int mode)
{
    if (m_bAxialRangeSet == 0) {
        FindModifiedRange(z, true);
        m_bAxialRangeSet = 1;
    }
    if (mode == kFinalMode) {
        for (int i = 0; i < GetColumnCount(); ++i) GetColumn(i)->InvalidateDirty();
        m_bAxialRangeSet = 0;
    }
    RunBlaming([mode](CCellColumn& column) { column.UpdateRange(mode); });
    if (mode == kFinalMode) m_bRangeValid = 0;
}

void CCellGrid::UpdateModified(int mode)
{
    FindModifiedRange();
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (IsDirtyColumn(i)) GetColumn(i)->InvalidateDirty();
    }
    try {
        for (int i = 0; i < GetColumnCount(); ++i) {
            CCellColumn& column = *GetColumn(i);
            const bool elementModified = column.GetElement() != nullptr && column.GetElement()->IsModified();
            if (elementModified || column.HasModifiedCell()) column.Update();
        }
    } catch (CGeometryException&) {
        if (mode == kFinalMode) m_bRangeValid = 0;
        throw;
    }
    if (mode == kFinalMode) m_bRangeValid = 0;
}
