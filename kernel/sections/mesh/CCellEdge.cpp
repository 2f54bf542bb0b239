/*
 * Holds the shared boundary between two cells as a start vertex, an array of inner vertices and an
 * end vertex, which can be read in either direction. Building or resizing the edge replaces the
 * inner array, after which the crease state has to be put back on the new vertices. Reset drops
 * the mesh data by level, and the full validity check expects the length to have been measured
 * again since. The edge deletes itself when its last reference goes, but frees its end vertices
 * only if it owns them.
 */
#include "CCellEdge.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "CVertex.h"
#include "CurveSampler.h"
#include "MeshConstants.h"
#include "ModelContext.h"
#include "SMat.h"

namespace {

constexpr int kCreaseRecords = 2;
constexpr int kSmoothRecords = 1;
// Reset and validity levels.
constexpr int kLevelKeepCells = 2;
constexpr int kLevelKeepCrease = 3;
constexpr int kLevelFullCheck = 3;

}  // namespace

CCellEdge::CCellEdge() = default;

CCellEdge::CCellEdge(int innerCount, int mode) : m_innerCount(std::max(innerCount, 0))
{
    // Creating an end does not make the edge its owner; only makeAndOwnBoth does, and otherwise
    // the vertices outlive the edge.
    if (mode == makeStart || mode >= makeBoth) m_pStart = new CVertex;
    if (mode == makeEnd || mode >= makeBoth) m_pEnd = new CVertex;
    if (mode == makeAndOwnBoth) m_bOwnsEnds = 1;
    if (m_innerCount >= 1) AllocateInner(m_innerCount);
}

CCellEdge::~CCellEdge()
{
    ReleaseInner();
    if (m_bOwnsEnds != 0) {
        // After MakeEnds both ends can be the same vertex, which must be deleted once.
        if (m_pEnd != m_pStart) delete m_pEnd;
        delete m_pStart;
    }
    delete m_pSideCurve;
}

WORD CCellEdge::AddRef()
{
    return ++m_refCount;
}

WORD CCellEdge::Release()
{
    // The count is copied first because the member no longer exists after delete this.
    const WORD count = --m_refCount;
    if (count == 0) delete this;
    return count;
}

void CCellEdge::AllocateInner(int n)
{
    m_pInner = new CVertex[static_cast<size_t>(n)];
    m_bOwnsInner = 1;
}

void CCellEdge::ReleaseInner()
{
    // An array the edge does not own is only let go. m_innerCount is left alone, so the callers
    // must set it to match.
    if (m_bOwnsInner != 0) delete[] m_pInner;
    m_pInner = nullptr;
    m_bOwnsInner = 0;
}

CVertex* CCellEdge::GetVertex(int i) const
{
    // Index 0 is the start, 1 .. n the inner vertices and n + 1 the end; values beyond either
    // limit give the nearest end.
    if (i <= 0) return m_pStart;
    if (i > m_innerCount) return m_pEnd;
    return m_pInner != nullptr ? &m_pInner[i - 1] : nullptr;
}

CVertex* CCellEdge::GetVertex(int i, bool reversed) const
{
    // With three inner vertices, reversed index 0 maps to 4 (the end), 1 to 3 and 4 to 0 (the
    // start).
    return GetVertex(reversed ? m_innerCount - i + 1 : i);
}

CVertex* CCellEdge::GetInnerVertex(int i, bool reversed) const
{
    // Inner indices count from 0 here, unlike in GetVertex: with three inner vertices, reversed 0
    // maps to 2.
    const int index = reversed ? m_innerCount - i - 1 : i;
    if (m_pInner == nullptr || index < 0 || index >= m_innerCount) return nullptr;
    return &m_pInner[index];
}

double CCellEdge::GetLength(bool cache)
{
    if (m_pStart == nullptr || m_pEnd == nullptr) return 0.0;
    const double length = m_pStart->Distance(*m_pEnd);
    // Only the first measurement after a reset is kept, though the returned value is always fresh.
    if (cache && m_length < 0.0) m_length = length;
    return length;
}

bool CCellEdge::GetEndTangent(bool atStart, SMat& out) const
{
    const CVertex* from = atStart ? m_pStart : m_pEnd;
    // The tangent points into the edge from either end. Without inner vertices the index falls
    // through to the opposite end, giving the chord.
    const CVertex* to = GetVertex(atStart ? 1 : m_innerCount);
    if (from == nullptr || to == nullptr) return false;
    SMat a;
    SMat b;
    from->GetPosition(a);
    to->GetPosition(b);
    out = b - a;
    return out.Normalize();
}

bool CCellEdge::GetEndTangent(int i, bool reversed, SMat& out) const
{
    const bool atStart = i != 0;
    return GetEndTangent(reversed ? !atStart : atStart, out);
}

double CCellEdge::GetTurnAngle(bool reversed, const SMat& normal) const
{
    SMat first;
    SMat last;
    if (!GetEndTangent(1, reversed, first) || !GetEndTangent(0, reversed, last)) return 0.0;
    // The tangent at the far end points backwards; reversed, it follows the direction of travel,
    // so a straight edge turns by 0.
    last *= -1.0;
    return first.GetAngleOriented(last, normal);
}

bool CCellEdge::AddCell(CCellBase* cell)
{
    if (cell == nullptr || cell == m_pFirstCell) return false;
    if (m_pFirstCell == nullptr) {
        m_pFirstCell = cell;
        return true;
    }
    if (m_pSecondCell != nullptr) return false;
    m_pSecondCell = cell;
    return true;
}

void CCellEdge::SetCell(CCellBase* cell, bool second)
{
    (second ? m_pSecondCell : m_pFirstCell) = cell;
}

int CCellEdge::GetCellIndex(const CCellBase* cell) const
{
    // Tested first, since a null cell would otherwise match an empty slot.
    if (cell == nullptr) return -1;
    if (cell == m_pFirstCell) return 0;
    return cell == m_pSecondCell ? 1 : -1;
}

CCellBase* CCellEdge::OtherCell(const CCellBase* cell) const
{
    switch (GetCellIndex(cell)) {
    case 0: return m_pSecondCell;
    case 1: return m_pFirstCell;
    // Null can therefore mean either that the edge has no second cell or that the given cell is
    // not on it.
    default: return nullptr;
    }
}

void CCellEdge::ToggleCell(CCellBase* cell)
{
    if (m_pFirstCell != cell) {
        m_pFirstCell = cell;
    } else {
        m_pSecondCell = nullptr;
    }
}

// A crease's inner vertices carry one normal record for each side.
void CCellEdge::SetInnerRecordCounts(bool crease)
{
    for (int i = 0; i < m_innerCount && m_pInner != nullptr; ++i)
        m_pInner[i].SetRecordCount(crease ? kCreaseRecords : kSmoothRecords);
}

void CCellEdge::SetCrease(bool crease)
{
    SetInnerRecordCounts(crease);
    m_bCrease = crease ? 1 : 0;
}

bool CCellEdge::ReapplyCrease()
{
    // Newly allocated inner vertices may lack the second normal record while the crease flag is
    // still set. The first vertex stands for the others because the counts are set together.
    if (IsCrease() && m_innerCount > 0 && m_pInner != nullptr &&
        m_pInner[0].GetRecordCount() < kCreaseRecords)
        SetCrease(true);
    return IsCrease();
}

void CCellEdge::SetInnerCount(int n)
{
    n = std::max(n, 0);
    // Shrinking keeps the array and its leading vertices: 5 to 3 keeps the first three. Growing
    // allocates a new array, so earlier inner vertex pointers and their data are lost.
    if (m_pInner != nullptr && n <= m_innerCount) {
        m_innerCount = n;
        return;
    }
    ReleaseInner();
    if (n >= 1) AllocateInner(n);
    m_innerCount = n;
}

void CCellEdge::SetInnerCount(int n, bool crease)
{
    SetInnerCount(n);
    SetInnerRecordCounts(crease);
}

// An owned end that is dropped here would otherwise never be freed.
void CCellEdge::MakeEnds()
{
    // Both ends become one vertex, the start if there is one, which reduces the edge to a point.
    CVertex* shared = m_pStart != nullptr ? m_pStart : m_pEnd;
    if (shared == nullptr) shared = new CVertex;
    if (m_bOwnsEnds != 0 && m_pEnd != nullptr && m_pEnd != shared) delete m_pEnd;
    m_pStart = shared;
    m_pEnd = shared;
}

void CCellEdge::SetInnerParam(int coord, double value)
{
    for (int i = 0; i < m_innerCount && m_pInner != nullptr; ++i)
        m_pInner[i].GetParam()[coord == 0 ? 0 : 1] = value;
}

void CCellEdge::SetSideCurve(CurveSampler* curve)
{
    // The edge owns its curve, so setting the same one again must not delete it.
    if (curve == m_pSideCurve) return;
    delete m_pSideCurve;
    m_pSideCurve = curve;
}

void CCellEdge::Reset(int level)
{
    ReleaseInner();
    m_innerCount = 0;
    m_length = -1.0;
    // Level 1 clears the crease and the cells, level 2 keeps the cells, and level 3 keeps both.
    // The end vertices and the side curve survive at each level.
    if (level < kLevelKeepCrease) m_bCrease = 0;
    if (level < kLevelKeepCells) {
        m_pFirstCell = nullptr;
        m_pSecondCell = nullptr;
    }
}

bool CCellEdge::IsValid(int level) const
{
    // These null checks come first because the later tests dereference the vertices freely.
    if (m_pStart == nullptr || m_pEnd == nullptr) return false;
    if (m_innerCount > 0 && m_pInner == nullptr) return false;
    if (level < kLevelFullCheck) return true;
    // A negative length means it has not been cached since the reset, so GetLength(true) has to
    // run before a full check.
    if (!m_pStart->IsValid() || !m_pEnd->IsValid() || m_length < 0.0) return false;
    for (int i = 0; i < m_innerCount; ++i)
        if (!m_pInner[i].IsValid()) return false;
    if (m_pFirstCell != nullptr && m_pFirstCell == m_pSecondCell) return false;
    for (int i = 1; i < m_innerCount; ++i)
        if (m_pInner[i].GetRecordCount() != m_pInner[0].GetRecordCount()) return false;
    if (m_innerCount > 0 && m_pInner[0].GetRecordCount() > kCreaseRecords) return false;
    return HasEvenSpacing() && HasDistinctVertices();
}

bool CCellEdge::HasEvenSpacing() const
{
    const double largestGap = dMeshSpacingRatio * g_modelContext.meshStep;
    // n inner vertices make n + 1 gaps. The negated comparison also rejects a distance that is not
    // a number.
    for (int i = 0; i <= m_innerCount; ++i)
        if (!(GetVertex(i)->Distance(*GetVertex(i + 1)) <= largestGap)) return false;
    return true;
}

bool CCellEdge::HasDistinctVertices() const
{
    std::vector<const CVertex*> all;
    all.reserve(static_cast<size_t>(m_innerCount) + 2);
    for (int i = 0; i <= m_innerCount + 1; ++i) all.push_back(GetVertex(i));
    // Sorting brings equal addresses together, and std::less gives unrelated pointers a defined
    // order. Identity is compared, not position, so an edge whose ends were merged by MakeEnds
    // fails.
    std::sort(all.begin(), all.end(), std::less<>());
    return std::adjacent_find(all.begin(), all.end()) == all.end();
}
