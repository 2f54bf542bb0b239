// Construction, state stack, persistence, drawing and sampling of the arc.
#include "CMArc.h"

#include <GL/gl.h>

#include <cmath>

#include "AngleFunctions.h"
#include "CArchive.h"
#include "DoubleArray.h"
#include "NumericConstants.h"
#include "PieceCount.h"

IMPLEMENT_SERIAL(CMArc, CMLine, VERSIONABLE_SCHEMA | 19)

const double CMArc::ArcChordTolerance = num::kTolerance7;

namespace {

// 51 vertices are joined by 50 steps of 0.02 of the sweep, so the last vertex lands on the end
// angle; change the two constants together.
constexpr int kDrawVertices = 51;
constexpr double kDrawStepFraction = 0.02;  // of the sweep, per drawn vertex
constexpr double kShortestSampledChord = 1e8 * num::kTolerance;

}  // namespace

// The start angle sits just above -pi, so the default sweep is almost a full turn instead of
// running between two names for the same direction.
CMArc::CMArc() : angleEnd(num::kPi), angleStart(num::kTolerance - num::kPi), stateStack(*this, kDefaultStackSize) {}

CMArc::CMArc(int pointMode)
    : CMLine(pointMode),
      angleEnd(num::kPi),
      angleStart(num::kTolerance - num::kPi),
      stateStack(*this, kDefaultStackSize)
{
}

CMArc::~CMArc() = default;

CMLine* CMArc::NewElement(int pointMode) { return new CMArc(pointMode); }

// ---- state stack ----

bool CMArc::IsSameState(const CMArc& other) const
{
    // Two missing ends match and one missing end does not. Distinct point objects match when their
    // coordinates agree within the tolerance, so a saved state need not share its points.
    auto samePoint = [](const C2DPoint* a, const C2DPoint* b) {
        if (a == b) {
            return true;
        }
        return a != nullptr && b != nullptr && !(*a != *b);
    };
    return std::fabs(curvature - other.curvature) <= num::kTolerance &&
           samePoint(start, other.start) && samePoint(end, other.end) &&
           std::fabs(angleStart - other.angleStart) <= num::kTolerance &&
           std::fabs(angleEnd - other.angleEnd) <= num::kTolerance && center.IsEqual(other.center);
}

bool CMArc::RestoreIfChanged() { return stateStack.RestoreIfChanged(); }

int CMArc::GetStateCount() const { return stateStack.GetCount(); }

void CMArc::PushState()
{
    if (stateStack.GetCapacity() < 0) {
        InitStateStack(-1);
    }
    stateStack.Push();
}

void CMArc::PopState() { stateStack.Pop(); }

bool CMArc::DropState() { return stateStack.Drop(); }

void CMArc::ClearStates() { stateStack.Clear(); }

int CMArc::GetStateCapacity() const { return stateStack.GetCapacity(); }

void CMArc::InitStateStack(int capacity) { stateStack.Init(capacity); }

void CMArc::SetDefaultStackSize(WORD n) { stateStack.SetDefaultCapacity(n); }

// ---- element vocabulary and persistence ----

CString CMArc::GetTypeName() const { return "2D Arc"; }

int CMArc::GetElemType() const { return 4; }

// Centre and angles are derived, so only the curvature is stored.
void CMArc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CMLine::Serialize(ar);
        ar << curvature;
        return;
    }
    LoadSegment(ar, &curvature);
    // The loaded ends and curvature make any earlier centre and angles stale, so they are marked
    // invalid before Update derives them again.
    SetGeometryValid(false);
    Update();
}

// ---- drawing and sampling ----

void CMArc::Draw()
{
    // An arc whose geometry cannot be validated is not drawn; a straight one has no usable radius
    // and is drawn as a segment.
    if (!Validate(true)) {
        return;
    }
    if (IsStraight()) {
        CMLine::Draw();
        return;
    }
    const double span = AngleDifference(angleEnd, angleStart, curvature > 0.0);
    // The sign of the curvature alone sets the direction, whatever sign the span has. A quarter
    // turn with negative curvature gives steps of about -0.0314.
    const double step = (curvature >= 0.0 ? 1.0 : -1.0) * std::fabs(span) * kDrawStepFraction;
    const double r = Radius();
    double a = angleStart;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < kDrawVertices; ++i) {
        glVertex2d(center.x + std::cos(a) * r, center.y + std::sin(a) * r);
        AddAngle(&a, step);
    }
    glEnd();
}

// The step comes from the current mesh step, which is 0 until a section publishes one.
bool CMArc::SampleCoords(double step, DoubleArray& values)
{
    // Too small a step would make the division below blow up, and an incomplete or very short arc
    // is refused; values is then left untouched.
    if (step < num::kTolerance || !CMLine::IsComplete() || ChordLength() < kShortestSampledChord) {
        return false;
    }
    if (!IsGeometryValid()) {
        Update();
    }
    const int n = piece_count::Checked(GetLength() / step, "CMArc", "SampleCoords");
    // One piece more than n is used, so the spacing does not exceed length / (n + 1) in arc terms
    // and both ends are included. With n = 3 the five parameters are 0, 0.25, 0.5, 0.75 and 1;
    // only the x of each point is kept.
    values.SetSize(n + 2);
    for (int i = 0; i <= n + 1; ++i) {
        C2DPoint p;
        GetPoint(static_cast<double>(i) / (n + 1), &p);
        values[i] = p.x;
    }
    return true;
}
