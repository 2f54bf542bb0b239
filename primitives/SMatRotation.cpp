// Rotations of SMat vectors and the small rotation matrices they use.
#include "SMat.h"

#include <cmath>

void SMat::RotateAboutAxis(double angle, int axis)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    SMat rotation(3, 3);
    // Axis 2 has -s at (1, 3): x turns towards +z, unlike the right-handed rotation about y.
    // An unknown axis leaves the matrix zero and so zeroes the vector.
    switch (axis) {
    case 1: rotation.SetRows(SMat(1, 0, 0), SMat(0, c, -s), SMat(0, s, c)); break;
    case 2: rotation.SetRows(SMat(c, 0, -s), SMat(0, 1, 0), SMat(s, 0, c)); break;
    case 3: rotation.SetRows(SMat(c, -s, 0), SMat(s, c, 0), SMat(0, 0, 1)); break;
    default: break;
    }
    SetProduct(rotation, *this);
}

void SMat::RotateAbout(const SMat& u, double angle)
{
    if (HasLength(0.0)) return;
    SMat e1(*this);
    if (!e1.MakeOrthogonalTo(u)) return;
    e1.Normalize();
    SMat e2;
    e2.CrossProduct(u, e1);
    SMat basis(3, 3);
    basis.SetRows(u, e1, e2);
    PreMultiply(basis);
    RotateAboutAxis(angle, 1);
    basis.Transpose();
    PreMultiply(basis);
}

void SMat::SetRotation2D(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    if (rows != 2 || cols != 2) Resize(2, 2);
    const double values[4] = {c, -s, s, c};
    SetValues(values);
}
