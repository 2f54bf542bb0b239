/*
 * Tries an edit on copied lists of an outline's segment and joint pointers, so the outline itself
 * stays as it is. The constructor fills the lists, Substitute or InsertAfter alters them, and
 * IsChain or Passes then judges the result. After a joint is substituted the segments still report
 * the old one, so the chain tests read end points through StartOf and EndOf, which answer with the
 * new joint instead. One such pair is remembered at a time.
 */
#include "OutlineCheck.h"

#include <algorithm>

#include "CPrLine.h"
#include "CPrPoint.h"
#include "CPrStrip.h"

OutlineCheck::OutlineCheck(const CPrStrip& outline)
{
    for (int i = 0; i < outline.GetSegmentCount(); ++i) m_segments.push_back(outline.GetSegment(i));
    for (int i = 0; i < outline.GetJointCount(); ++i) m_joints.push_back(outline.GetJoint(i));
}

bool OutlineCheck::Substitute(const CPrElem* old, CPrElem* replacement)
{
    // The kind of the replacement picks the list that is searched, so a segment offered for a
    // joint, or the reverse, is not found and gives false. A null replacement fails both casts and
    // is refused below.
    if (auto* segment = dynamic_cast<CPrLine*>(replacement)) {
        const auto found = std::find(m_segments.begin(), m_segments.end(), old);
        if (found == m_segments.end()) return false;
        *found = segment;
        return true;
    }
    auto* joint = dynamic_cast<CPrPoint*>(replacement);
    const auto found = std::find(m_joints.begin(), m_joints.end(), old);
    if (joint == nullptr || found == m_joints.end()) return false;
    *found = joint;
    m_oldJoint = static_cast<const CPrPoint*>(old);
    m_newJoint = joint;
    return true;
}

bool OutlineCheck::InsertAfter(const CPrLine* segment, CPrLine* part)
{
    const auto found = std::find(m_segments.begin(), m_segments.end(), segment);
    if (found == m_segments.end()) return false;
    // Joints A, B, C with A-B split at M become A, M, B, C. IsChain compares end points, so the
    // split passes only if segment already ends at part's start point when it is judged.
    const auto start = std::find(m_joints.begin(), m_joints.end(), segment->GetStartPoint());
    m_joints.insert(start == m_joints.end() ? start : start + 1, part->GetStartPoint());
    m_segments.insert(found + 1, part);
    return true;
}

CPrPoint* OutlineCheck::StartOf(const CPrLine* segment) const
{
    CPrPoint* point = segment->GetStartPoint();
    return point == m_oldJoint && point != nullptr ? m_newJoint : point;
}

CPrPoint* OutlineCheck::EndOf(const CPrLine* segment) const
{
    CPrPoint* point = segment->GetEndPoint();
    return point == m_oldJoint && point != nullptr ? m_newJoint : point;
}

// Walking back from the first segment while each one ends where the one after it starts; the
// segment after the first break begins the chain, the first one when the walk comes round.
int OutlineCheck::FindChainStart() const
{
    const int n = static_cast<int>(m_segments.size());
    int start = 0;
    // For the list B-C, C-D, A-B the walk steps from index 0 back to 2, since A-B ends at B, and
    // stops there because C-D does not end at A. At most n - 1 steps are taken, so a closed chain
    // cannot loop for ever.
    for (int step = 1; step < n; ++step) {
        const int before = (start + n - 1) % n;
        if (EndOf(m_segments[before]) != StartOf(m_segments[start])) return start;
        start = before;
    }
    return 0;
}

bool OutlineCheck::FollowsChain(int start) const
{
    const int n = static_cast<int>(m_segments.size());
    const CPrLine* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        const CPrLine* segment = m_segments[(start + i) % n];
        // Joint i belongs to the i-th segment counted from the chain's start, not from the head of
        // the segment list.
        if (i >= static_cast<int>(m_joints.size()) || StartOf(segment) != m_joints[i]) return false;
        if (previous != nullptr && EndOf(previous) != StartOf(segment)) return false;
        previous = segment;
    }
    return true;
}

bool OutlineCheck::EndsAsItShould(int start, bool closed) const
{
    const int n = static_cast<int>(m_segments.size());
    const CPrLine* first = m_segments[start];
    const CPrLine* last = m_segments[(start + n - 1) % n];
    if (closed) return EndOf(last) == StartOf(first);
    // An open chain has one joint more than segments, so back() has an element to return.
    return EndOf(last) == m_joints.back() && StartOf(first) != EndOf(last);
}

bool OutlineCheck::SegmentsValid() const
{
    for (CPrLine* segment : m_segments) {
        const bool touched = m_oldJoint != nullptr && (segment->GetStartPoint() == m_oldJoint || segment->GetEndPoint() == m_oldJoint);
        if (!touched && !segment->IsValid()) return false;
    }
    return m_newJoint == nullptr || m_newJoint->IsValid();
}

bool OutlineCheck::IsChain() const
{
    if (m_segments.empty()) return true;
    const std::size_t n = m_segments.size();
    // Four segments with four joints make a closed chain, with five an open one; any other count
    // is refused.
    const bool closed = m_joints.size() == n;
    if (!closed && m_joints.size() != n + 1) return false;
    const int start = n >= 2 ? FindChainStart() : 0;
    if (n >= 2 && !FollowsChain(start)) return false;
    return EndsAsItShould(start, closed);
}

bool OutlineCheck::Passes() const { return IsChain() && SegmentsValid(); }
