#include "SORProfileLoop.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "CMArc.h"
#include "CSORSegment.h"
#include "CSORStrip.h"
#include "NumericConstants.h"

namespace {

using Point = SORProfileLoop::Point;

Point AtRadius(double x, double y) { return {x, CSORStrip::RevolvedRadius(y)}; }
Point AtRadius(const C2DPoint& p) { return AtRadius(p.x, p.y); }

// Vertex i of the band, already at the radius it is revolved at.
Point RevolvedAt(const CSORSegment& segment, int i)
{
    const C2DPoint p = segment.GetProfilePoint(i);
    return {p.x, p.y};
}

double Distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.r - a.r); }

Point Along(const Point& a, const Point& b, double t) { return {a.x + t * (b.x - a.x), a.r + t * (b.r - a.r)}; }

double PointToPiece(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x;
    const double dr = b.r - a.r;
    const double length2 = dx * dx + dr * dr;
    const double t = length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.r - a.r) * dr) / length2, 0.0, 1.0) : 0.0;
    return Distance(p, Along(a, b, t));
}

// Twice the signed area of the triangle a, b, c.
double Turn(const Point& a, const Point& b, const Point& c)
{
    return (b.x - a.x) * (c.r - a.r) - (b.r - a.r) * (c.x - a.x);
}

bool Cross(const Point& a, const Point& b, const Point& c, const Point& d)
{
    const double abc = Turn(a, b, c);
    const double abd = Turn(a, b, d);
    const double cda = Turn(c, d, a);
    const double cdb = Turn(c, d, b);
    return ((abc < 0.0 && abd > 0.0) || (abc > 0.0 && abd < 0.0)) && ((cda < 0.0 && cdb > 0.0) || (cda > 0.0 && cdb < 0.0));
}

double PieceToPiece(const Point& a, const Point& b, const Point& c, const Point& d)
{
    if (Cross(a, b, c, d)) return 0.0;
    return std::min({PointToPiece(a, c, d), PointToPiece(b, c, d), PointToPiece(c, a, b), PointToPiece(d, a, b)});
}

// The part of a piece at least `band` from the axis; false when no part is.
bool OffAxisPart(Point& a, Point& b, double band)
{
    if (a.r < band && b.r < band) return false;
    if (a.r < band) a = Along(a, b, (band - a.r) / (b.r - a.r));
    if (b.r < band) b = Along(b, a, (band - b.r) / (a.r - b.r));
    return true;
}

// The pieces of a closed polygon: piece i runs from vertex i to the next one, round the end.
class LoopPieces {
public:
    LoopPieces(const std::vector<Point>& loop, double tolerance) : m_loop(loop), m_tolerance(tolerance) {}

    // Whether no two pieces meet or cover each other off the axis, other than neighbours at the
    // vertex they share. Pieces are tried in order of their smallest x, each only against those
    // that reach as far along the axis.
    bool AreApart() const
    {
        const size_t n = m_loop.size();
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t{0});
        std::sort(order.begin(), order.end(), [this](size_t i, size_t j) { return Low(i) < Low(j); });
        for (size_t k = 0; k < n; ++k) {
            for (size_t l = k + 1; l < n && Low(order[l]) <= High(order[k]) + m_tolerance; ++l) {
                if (Touch(order[k], order[l])) return false;
            }
        }
        return true;
    }

private:
    const Point& From(size_t i) const { return m_loop[i]; }
    const Point& To(size_t i) const { return m_loop[(i + 1) % m_loop.size()]; }
    double Low(size_t i) const { return std::min(From(i).x, To(i).x); }
    double High(size_t i) const { return std::max(From(i).x, To(i).x); }
    // Revolved, a piece on the axis is a line, not a surface.
    bool OnAxis(size_t i) const { return std::fabs(From(i).r) <= m_tolerance && std::fabs(To(i).r) <= m_tolerance; }

    bool Touch(size_t i, size_t j) const
    {
        if (OnAxis(i) || OnAxis(j)) return false;
        const size_t n = m_loop.size();
        if ((i + 1) % n == j) return Folds(i, j);
        if ((j + 1) % n == i) return Folds(j, i);
        Point a = From(i);
        Point b = To(i);
        Point c = From(j);
        Point d = To(j);
        // Pieces that meet only at the axis revolve into surfaces that meet in a point.
        const double band = 2 * m_tolerance;
        if (!OffAxisPart(a, b, band) || !OffAxisPart(c, d, band)) return false;
        return PieceToPiece(a, b, c, d) <= m_tolerance;
    }

    // Piece j follows piece i: each is longer than the tolerance, so one's far end lies that
    // near the other only where the profile turns back along itself.
    bool Folds(size_t i, size_t j) const
    {
        return PointToPiece(From(i), From(j), To(j)) <= m_tolerance || PointToPiece(To(j), From(i), To(i)) <= m_tolerance;
    }

    const std::vector<Point>& m_loop;
    double m_tolerance;
};

}  // namespace

SORProfileLoop::SORProfileLoop(const CSORStrip& strip, const std::array<bool, 2>& capDrawn)
    : m_angularCount(strip.GetAngularCount())
{
    for (int s = 0; s < strip.GetSegmentCount(); ++s) AddRows(*strip.GetSegment(s));
    for (int e = 0; e < 2; ++e) {
        const C2DPoint* rim = strip.GetRimProfilePoint(e);
        if (rim != nullptr) m_rim[e] = AtRadius(*rim);
        // A cap whose rim lies on the axis draws nothing.
        m_capDrawn[e] = capDrawn[e] && rim != nullptr && m_rim[e].r != 0.0;
    }
}

void SORProfileLoop::AddRows(const CSORSegment& segment)
{
    CMLine* element = segment.GetElement();
    if (element == nullptr || !element->IsComplete()) return;
    const int samples = segment.GetSampleCount();
    if (samples < 0) {
        AddElementRows(*element);
        return;
    }
    for (int i = 0; i <= samples; ++i) {
        if (segment.IsRowDrawn(i)) AddRow(RevolvedAt(segment, i), RevolvedAt(segment, i + 1));
    }
}

void SORProfileLoop::AddElementRows(CMLine& element)
{
    const auto* arc = dynamic_cast<const CMArc*>(&element);
    const int chords = arc != nullptr && !arc->IsStraight() ? kUnsampledArcChords : 1;
    Point from = AtRadius(*element.GetStart());
    for (int k = 1; k <= chords; ++k) {
        double xy[2];
        element.GetPoint(static_cast<double>(k) / chords, xy);
        const Point to = k == chords ? AtRadius(*element.GetEnd()) : AtRadius(xy[0], xy[1]);
        if (Distance(from, to) > num::kTolerance) AddRow(from, to);
        from = to;
    }
}

void SORProfileLoop::AddRow(const Point& from, const Point& to)
{
    m_rows.push_back(Row{from, to});
}

bool SORProfileLoop::Chains() const
{
    for (size_t i = 1; i < m_rows.size(); ++i) {
        if (Distance(m_rows[i - 1].to, m_rows[i].from) > num::kTolerance) return false;
    }
    return true;
}

bool SORProfileLoop::ClosesOnItself() const
{
    return Distance(m_rows.back().to, m_rows.front().from) <= num::kTolerance;
}

// An end off the axis needs the cap drawn there; a cap drawn elsewhere closes nothing.
bool SORProfileLoop::EndClosed(int edge, const Point& end) const
{
    if (m_capDrawn[edge]) return Distance(m_rim[edge], end) <= num::kTolerance;
    return end.r == 0.0;
}

// The drawn profile, with the feet of the caps on the axis for an open one.
std::vector<SORProfileLoop::Point> SORProfileLoop::LoopVertices() const
{
    std::vector<Point> loop;
    const bool open = !ClosesOnItself();
    if (open && m_capDrawn[0]) loop.push_back({m_rows.front().from.x, 0.0});
    loop.push_back(m_rows.front().from);
    for (const Row& row : m_rows) loop.push_back(row.to);
    if (!open) loop.pop_back();
    if (open && m_capDrawn[1]) loop.push_back({m_rows.back().to.x, 0.0});
    return loop;
}

// A rounding of the size of the box the revolved surface fills, and never below the kernel's
// tolerance.
double SORProfileLoop::CoincidenceTolerance(double size)
{
    return std::max(num::kTolerance, kCoincidentFraction * size);
}

double SORProfileLoop::CoincidenceTolerance(const std::vector<Point>& loop) const
{
    double low = loop.front().x;
    double high = low;
    double radius = 0.0;
    for (const Point& p : loop) {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
        radius = std::max(radius, std::fabs(p.r));
    }
    return CoincidenceTolerance(RevolvedSize(high - low, radius));
}

double SORProfileLoop::RevolvedSize(double length, double radius)
{
    return std::sqrt(length * length + 8 * radius * radius);
}

double SORProfileLoop::WeldedRingRadius(double tolerance, int angularCount)
{
    // Before its first table the strip is taken at the fewest angles its step gives.
    const int angles = angularCount > 0 ? angularCount : CSORStrip::kMinAngleSteps;
    // Neighbouring points of a ring of radius r lie 2 r sin(pi / N) apart.
    const double chordPerRadius = 2 * std::sin(num::kPi / angles);
    return std::max(tolerance, tolerance / chordPerRadius);
}

bool SORProfileLoop::RevolvesIntoALine() const
{
    if (m_rows.empty()) return false;
    double low = m_rows.front().from.x;
    double high = low;
    double radius = 0.0;
    for (const Row& row : m_rows) {
        for (const Point& p : {row.from, row.to}) {
            low = std::min(low, p.x);
            high = std::max(high, p.x);
            radius = std::max(radius, std::fabs(p.r));
        }
    }
    const double tolerance = CoincidenceTolerance(RevolvedSize(high - low, radius));
    return radius > 0.0 && radius <= WeldedRingRadius(tolerance, m_angularCount);
}

bool SORProfileLoop::EnclosesSolid() const
{
    if (m_rows.empty() || !Chains()) return false;
    if (ClosesOnItself()) {
        if (m_capDrawn[0] || m_capDrawn[1]) return false;
    } else if (!EndClosed(0, m_rows.front().from) || !EndClosed(1, m_rows.back().to)) {
        return false;
    }
    const std::vector<Point> drawn = LoopVertices();
    const double tolerance = CoincidenceTolerance(drawn);
    // Points a rounding apart are one: a piece that short has no surface to cover another with.
    std::vector<Point> loop;
    for (const Point& p : drawn) {
        if (loop.empty() || Distance(loop.back(), p) > tolerance) loop.push_back(p);
    }
    while (loop.size() > 1 && Distance(loop.back(), loop.front()) <= tolerance) loop.pop_back();
    if (loop.size() < 3) return false;
    // Rings nearer the axis than this revolve into points: they enclose nothing.
    const double ringRadius = WeldedRingRadius(tolerance, m_angularCount);
    const bool offAxis = std::any_of(loop.begin(), loop.end(), [ringRadius](const Point& p) { return std::fabs(p.r) > ringRadius; });
    return offAxis && LoopPieces(loop, tolerance).AreApart();
}
