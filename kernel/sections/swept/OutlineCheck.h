#pragma once
// The check an outline must pass after an edit of its chain: joint and segment counts that fit
// a closed or an open chain, segments that follow one another from the chain's start and start
// at the joints in list order, an open chain that ends at its last joint and does not close on
// itself, and valid segments. It can judge the outline as it would be with one element
// replaced or one segment split, so that an edit is refused before the outline changes. A loaded
// outline is held to its chain part (IsChain).
#include <vector>

class CPrElem;
class CPrLine;
class CPrPoint;
class CPrStrip;

class OutlineCheck {
public:
    explicit OutlineCheck(const CPrStrip& outline);

    // Judges the outline with replacement in old's place (a segment for a segment, a joint for
    // a joint, also as the segments' end points). False when old is not in the outline or the
    // two are not of one kind.
    bool Substitute(const CPrElem* old, CPrElem* replacement);
    // Judges the outline with part after segment, as a split of segment leaves it: part in the
    // segment list and its start point in the joint list, each right after segment's. False
    // when segment is not in the outline.
    bool InsertAfter(const CPrLine* segment, CPrLine* part);
    // The chain alone: counts, order and ends as Passes asks, the segments not asked for
    // validity.
    bool IsChain() const;
    bool Passes() const;

private:
    CPrPoint* StartOf(const CPrLine* segment) const;
    CPrPoint* EndOf(const CPrLine* segment) const;
    int FindChainStart() const;
    bool FollowsChain(int start) const;
    // A closed chain closes on its first segment; an open one ends at its last joint.
    bool EndsAsItShould(int start, bool closed) const;
    bool SegmentsValid() const;

    std::vector<CPrLine*> m_segments;
    std::vector<CPrPoint*> m_joints;
    // The joint judged in the place of another; its segments are not asked for validity, their
    // patches being those of the old joint until the replacement is made.
    const CPrPoint* m_oldJoint = nullptr;
    CPrPoint* m_newJoint = nullptr;
};
