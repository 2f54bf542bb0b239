#pragma once
// A swept section whose default outline is one flat patch across a circle, and which carries a
// radius of its own. It is no registered section kind: it enters a model through a model file
// or through code that creates it by class.
#include "C3DSection.h"

class CCylindSect : public C3DSection {
    DECLARE_SERIAL(CCylindSect)

public:
    static constexpr double kDefaultCylinderRadius = 10.0;

    CCylindSect();
    ~CCylindSect() override;

    // The swept section's record, then the cylinder radius.
    void Serialize(CArchive& ar) override;
    // The cylinder radius, the outline radius and the axis length are each at least the
    // tolerance; the section's own test is not consulted.
    bool IsValid() override;
    bool BuildDefault() override;

    double GetCylinderRadius() const { return m_cylinderRadius; }
    void SetCylinderRadius(double radius) { m_cylinderRadius = radius; }

private:
    double m_cylinderRadius = kDefaultCylinderRadius;
};
