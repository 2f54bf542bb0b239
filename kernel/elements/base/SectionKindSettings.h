#pragma once
// The parameters from which a section kind builds its shape. By default: a closed ring of
// four arc elements of radius 10.0 over two knots, both end covers on.
#include "SectionKindInfo.h"

class SectionKindSettings : public SectionKindInfo {
public:
    enum ElementKind : int { straight = 0, arc = 1 };

    SectionKindSettings() = default;
    ~SectionKindSettings() override = default;

    // Element i is polar: its per-element cartesian flag is 0, or without per-element flags
    // the default cartesian flag is 0.
    bool IsPolar(int i) const;
    BYTE GetJointFlag(int i) const;
    // A closed ring has a joint before every element; an open chain only between elements.
    bool HasJoint(int i) const;

    BYTE m_singleElementMode = 0;
    double m_radius = 10.0;
    double m_secondLength = -1.0;
    BYTE m_closed = 1;
    int m_elementCount = 4;
    int m_elementKind = arc;
    int m_pointMode = 0;
    int m_knotCount = 2;
    BYTE m_cover[2] = {1, 1};
    BYTE m_defaultCartesian = 1;
    const BYTE* m_cartesian = nullptr;  // per element, borrowed from the caller
    BYTE m_defaultJointFlag = 1;
    const BYTE* m_jointFlags = nullptr;  // per joint, borrowed from the caller
    BYTE m_radiusMode = 0;
    CString m_name;
};
