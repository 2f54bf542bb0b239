/*
 * Sends sectors of cones, circles and arcs to OpenGL as immediate-mode vertices, placed by
 * whatever matrix is current. zSlicedCylinder opens one GL_QUADS batch for the whole surface and
 * SlicedRing only adds vertices to it, so SlicedRing has to run between glBegin and glEnd. Counts
 * below 1 return before anything is divided by them or any OpenGL state changes.
 */
#include "GLPrimitives.h"

#include <GL/gl.h>

#include <cmath>

#include "NumericConstants.h"

namespace {

constexpr double kOneOver180 = 0.005555555555555556;
constexpr double kQuarterTurnDeg = 90.0;

// Degrees to radians as the stored shapes were made: times pi, then times 1/180.
double Radians(double degrees) {
    return degrees * num::kPi * kOneOver180;
}

struct Ring {
    double r;
    double z;
};

// One ring of quadrilaterals between two heights; normals are scaled by sign (+1 outward).
void SlicedRing(const Ring& lower, const Ring& upper, double nz, double a0, double da, int nAround,
                double sign) {
    double a = a0;
    for (int i = 0; i < nAround; ++i) {
        const double next = a + da;
        const double cn = std::cos(next);
        const double sn = std::sin(next);
        const double c = std::cos(a);
        const double s = std::sin(a);
        // With a positive da the corners run lower right, upper right, upper left, lower left as
        // seen from outside, which is counterclockwise.
        glNormal3d(sign * cn, sign * sn, sign * nz);
        glVertex3d(lower.r * cn, lower.r * sn, lower.z);
        glVertex3d(upper.r * cn, upper.r * sn, upper.z);
        glNormal3d(sign * c, sign * s, sign * nz);
        glVertex3d(upper.r * c, upper.r * s, upper.z);
        glVertex3d(lower.r * c, lower.r * s, lower.z);
        a = next;
    }
}

}  // namespace

extern "C" {

const double dglMarginRatio = 1.3;

void zSlicedCylinder(double r0, double r1, double h, int nAround, int nAlong, double startDeg,
                     double sweepDeg, bool outward) {
    if (h < num::kTolerance || nAround < 1 || nAlong < 1) {
        return;
    }
    // Bearings run from y towards x but the rings are built from x towards y, so the sector starts
    // at its far end: start 30 and sweep 60 give a0 = 0, and the rings end at 60 degrees.
    const double a0 = Radians(kQuarterTurnDeg - startDeg - sweepDeg);
    const double da = Radians(sweepDeg / nAround);
    const double dz = h / nAlong;
    const double sign = outward ? 1.0 : -1.0;
    // An inward surface keeps the vertex order and swaps the meaning of front instead. The push
    // must come before glBegin, since attributes cannot be pushed inside a batch.
    if (!outward) {
        glPushAttrib(GL_POLYGON_BIT);
        glFrontFace(GL_CW);
    }
    glBegin(GL_QUADS);
    Ring lower{r0, 0.0};
    for (int ring = 0; ring < nAlong; ++ring) {
        const double z = lower.z + dz;
        const Ring upper{r0 + (r1 - r0) * z / h, z};
        // The normal's z part is the fall in radius per unit of height: from 2 to 1 over a height
        // of 1 it is 1, a normal leaning up by 45 degrees; a plain cylinder gives 0.
        SlicedRing(lower, upper, (lower.r - upper.r) / dz, a0, da, nAround, sign);
        lower = upper;
    }
    glEnd();
    if (!outward) {
        glPopAttrib();
    }
}

void zglCircumference(double r, int n) {
    if (n < 1) {
        return;
    }
    const double step = num::kTwoPi / n;
    glBegin(GL_LINE_STRIP);
    // The extra vertex at i = n falls on the first one and closes the strip.
    for (int i = 0; i <= n; ++i) {
        const double a = i * step;
        glVertex3d(r * std::cos(a), r * std::sin(a), 0.0);
    }
    glEnd();
}

void zglArc(double r, double startDeg, double sweepDeg, int n) {
    if (n < 1) {
        return;
    }
    const double step = sweepDeg / n;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= n; ++i) {
        const double t = Radians(startDeg + i * step);
        glVertex2d(r * std::sin(t), r * std::cos(t));
    }
    glEnd();
}

}  // extern "C"
