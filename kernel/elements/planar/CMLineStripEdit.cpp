// Joint edits of the 2D strip: the segments at a joint, their update after a move, the
// directions a joint admits, and the move that keeps an arc's sweep.
#include <cmath>
#include <vector>

#include "AngularRanges.h"
#include "CMArc.h"
#include "CMLineStrip.h"
#include "NumericConstants.h"

namespace {

bool SamePlace(const C2DPoint& a, const C2DPoint& b)
{
    return std::fabs(a.x - b.x) <= num::kTolerance && std::fabs(a.y - b.y) <= num::kTolerance;
}

}  // namespace

// What a refused move puts back, taken before the move: the joint's place, flag and modified
// byte, and per neighbouring segment its curvature and modified byte. Copies saved during the
// move are popped by count, so a copy left by an earlier accepted edit that the owner has not
// closed yet is never touched.
class CMLineStrip::JointMove {
public:
    JointMove(C2DPoint& joint, const JointSegments& around)
        : m_joint(joint),
          m_x(joint.x),
          m_y(joint.y),
          m_flag(joint.flag),
          m_cartesian(joint.cartesian),
          m_jointStates(joint.GetStateCount()),
          m_jointEdit(ElemEdit::ForParameter(joint, false))
    {
        Keep(around.previous);
        if (around.next != around.previous) Keep(around.next);
    }

    int Finish(bool changed)
    {
        if (changed) {
            m_jointEdit.Accept();
        } else {
            m_jointEdit.Refuse();  // nothing moved: only the modified byte goes back
        }
        return changed ? kMoved : kUnchanged;
    }

    int Refuse()
    {
        PopSince(m_joint, m_jointStates);
        m_joint.x = m_x;
        m_joint.y = m_y;
        m_joint.flag = m_flag;
        m_joint.cartesian = m_cartesian;
        m_jointEdit.Refuse();
        // The neighbours' geometry was computed for the refused place.
        for (const Neighbour& n : m_neighbours) Restore(n);
        return kRefused;
    }

private:
    struct Neighbour {
        CMLine* segment;
        CMArc* arc;
        double curvature;
        int states;
        bool wasModified;
    };

    void Keep(CMLine* segment)
    {
        if (segment == nullptr) return;
        auto* arc = dynamic_cast<CMArc*>(segment);
        m_neighbours.push_back({segment, arc, arc != nullptr ? arc->curvature : 0.0,
                                segment->GetStateCount(), segment->IsModified()});
    }

    static void PopSince(CElem& elem, int states)
    {
        while (elem.GetStateCount() > states) elem.PopState();
    }

    static void Restore(const Neighbour& n)
    {
        PopSince(*n.segment, n.states);
        if (n.arc != nullptr) n.arc->curvature = n.curvature;
        n.segment->Update();
        // Without a saved copy of its own the modified byte can only be cleared when no older
        // copy would be dropped with it.
        if (!n.wasModified && n.segment->IsModified() && n.segment->GetStateCount() <= 0) {
            n.segment->SetModified(false);
        }
    }

    C2DPoint& m_joint;
    double m_x;
    double m_y;
    char m_flag;
    BYTE m_cartesian;
    int m_jointStates;
    ElemEdit m_jointEdit;
    std::vector<Neighbour> m_neighbours;
};

CMLineStrip::JointSegments CMLineStrip::FindJointSegments(const C2DPoint* joint) const
{
    JointSegments around;
    if (joint == nullptr || IsEmpty()) return around;
    const bool closed = IsClosed();
    for (POSITION pos = GetHeadPosition(); pos != nullptr; GetNext(pos)) {
        if (SegmentAt(pos)->GetStart() != joint) continue;
        around.next = SegmentAt(pos);
        if (pos != GetHeadPosition()) {
            around.previous = SegmentAt(PrevCyclic(pos));
        } else if (closed) {
            around.previous = SegmentAt(GetTailPosition());
        }
        return around;
    }
    if (!m_joints.IsEmpty() && m_joints.GetTail() == joint) {
        around.previous = SegmentAt(GetTailPosition());
        if (closed) around.next = SegmentAt(GetHeadPosition());
    }
    return around;
}

bool CMLineStrip::UpdateAtJoint(C2DPoint* joint)
{
    const JointSegments around = FindJointSegments(joint);
    if (around.previous != nullptr && !around.previous->Update()) return false;
    return around.next == nullptr || around.next->Update();
}

void CMLineStrip::GetJointTangent(C2DPoint* joint, AngularRanges& set)
{
    if (joint == nullptr) return;
    const JointSegments around = FindJointSegments(joint);
    if (around.previous != nullptr) {
        around.previous->GetJointAngularRanges(around.next, set);
    } else if (around.next != nullptr) {
        around.next->GetEndAngularRanges(true, set);
    } else {
        joint->GetAngularRanges(set);
    }
}

int CMLineStrip::MoveJointKeepSweep(C2DPoint* joint, const C2DPoint* position, bool saveState)
{
    if (joint == nullptr || position == nullptr) return kRefused;
    if (SamePlace(*joint, *position)) return kUnchanged;
    const JointSegments around = FindJointSegments(joint);
    if (!around.Belongs()) return joint->MoveTo(*position, saveState) ? kMoved : kUnchanged;

    CMArc* keptArc = around.previous != nullptr ? dynamic_cast<CMArc*>(around.next) : nullptr;
    const double sweep = keptArc != nullptr ? keptArc->GetAngleAt() : 0.0;
    JointMove move(*joint, around);
    const int result = around.previous != nullptr ? around.previous->MovePoint(false, *position, saveState)
                                                  : around.next->MovePoint(true, *position, saveState);
    if (result == kRefused) return move.Refuse();
    bool changed = result == kMoved;
    if (keptArc != nullptr) {
        changed = keptArc->SetSweep(sweep, saveState) || changed;
        if (!keptArc->Update()) return move.Refuse();
    }
    return move.Finish(changed);
}
