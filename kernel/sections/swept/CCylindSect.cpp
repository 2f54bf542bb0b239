/*
 * Stores, checks and builds a swept section that carries a cylinder radius beside the outline
 * radius. The two stay separate: the record and the validity test use the cylinder radius, while
 * the default build shapes its arcs by the outline radius.
 */
#include "CCylindSect.h"

#include "CArchive.h"
#include "CPrArc.h"
#include "MathArchive.h"
#include "ModelSchema.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CCylindSect, C3DSection, VERSIONABLE_SCHEMA | 19)

namespace {

constexpr double kDefaultLength = 10.0;
constexpr char kCornerJoint = '0';

}  // namespace

CCylindSect::CCylindSect() = default;

CCylindSect::~CCylindSect() = default;

void CCylindSect::Serialize(CArchive& ar)
{
    C3DSection::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_cylinderRadius;
        return;
    }
    geomUpdateCurSchema(ar);
    ReadFinite(ar, m_cylinderRadius);
}

bool CCylindSect::IsValid()
{
    // A NaN in any of the three fails too, since every comparison with NaN is false.
    return m_cylinderRadius >= num::kTolerance && GetRadius() >= num::kTolerance && GetAxisLength() >= num::kTolerance;
}

bool CCylindSect::BuildDefault()
{
    GetAxialBase().InitKnots(kDefaultLength, 1);
    SetElementCount(1);
    SetElementType("CPrLine");
    SetOrientation(kCornerJoint);
    C3DSection::BuildDefault();
    for (int i = 0; i < GetOutline().GetSegmentCount(); ++i) {
        if (auto* arc = dynamic_cast<CPrArc*>(GetOutline().GetSegment(i))) {
            arc->SetRadiusMode(true);
            // The outline radius goes in here; the build leaves m_cylinderRadius as it was.
            arc->GetCurvatureProfile().SetConstant(GetRadius());
        }
    }
    return true;
}
