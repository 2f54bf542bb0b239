#pragma once
// Describes a profile element for the profile-element factory to create.
class CAxiBase;

class PrElemDescriptor {
public:
    enum PointMode : int { startPoint = 1, endPoint = 2, bothPoints = 3 };

    PrElemDescriptor() = default;
    virtual ~PrElemDescriptor() = default;

    int m_arc = 0;          // 0: a flat patch; otherwise an arc patch
    int m_startLevel = 0;   // refinement level of a new start point
    int m_endLevel = 0;     // refinement level of a new end point
    int m_pointMode = startPoint;  // other values: no end points
    int m_kind = 0;         // 1 polar, 0 cartesian
    CAxiBase* m_axis = nullptr;  // not owned
};
