/*
 * Converts vectors, points, lines and whole frames between global coordinates and those of a frame
 * kept as an origin and three axis vectors. Going to global sums the axes weighted by the
 * components; going to local takes dot products with the axes, which undoes that sum only while
 * the axes are orthonormal. SetMatrix, and GetMatrix for a frame that is not valid, therefore pass
 * the axes through Orthonormalize, and RotateAxes relies on SetMatrix for the same repair. Saving
 * and restoring are handed to a state stack bound to its own frame, which works through Copy and
 * operator==.
 */
#include "Frame.h"

#include "NumericConstants.h"

#include <cmath>

namespace {

using num::kAxisCount;

bool IsAxisIndex(int k) {
    return k >= 0 && k < kAxisCount;
}

// Whether m can be read and written as a 3-vector without going past its storage.
bool HasThree(const Mat& m) {
    return m.HasStorage() && m.GetSize() >= 3;
}

double Dot3(const double* a, const double* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double AbsDot(const SMat& a, const SMat& b) {
    return std::fabs(Dot3(a.GetData(), b.GetData()));
}

}  // namespace

Frame::Frame() : stateStack(*this), origin(0.0, 0.0, 0.0) {
    Reset();
}

// The stack is bound to the new object, not to f, so a pop on the copy can never write into the
// frame it was copied from.
Frame::Frame(const Frame& f) : stateStack(*this) {
    Copy(f);
}

// Saved states of the assigned frame stay on its stack; only origin and axes are replaced.
Frame& Frame::operator=(const Frame& f) {
    Copy(f);
    return *this;
}

Frame::~Frame() = default;

// --- state stack -------------------------------------------------------------------------------

void Frame::PopState() {
    stateStack.Pop();
}

bool Frame::DropState() {
    return stateStack.Drop();
}

void Frame::PushState() {
    // Through the virtual so that a derived frame's own initialisation runs on first use.
    if (stateStack.GetCapacity() < 0) {
        InitStateStack(-1);
    }
    stateStack.Push();
}

int Frame::GetStateCount() const {
    return stateStack.GetCount();
}

int Frame::GetStateCapacity() const {
    return stateStack.GetCapacity();
}

void Frame::InitStateStack(int capacity) {
    stateStack.Init(capacity);
}

bool Frame::RestoreIfChanged() {
    return stateStack.RestoreIfChanged();
}

WORD Frame::SetDefaultStackSize(WORD n) {
    return stateStack.SetDefaultCapacity(n);
}

void Frame::GrowStateStack(int n) {
    stateStack.Grow(n);
}

// --- copy and compare --------------------------------------------------------------------------

void Frame::Copy(const Frame& f) {
    if (&f == this) {
        return;
    }
    origin.Assign(f.origin);
    for (int k = 0; k < kAxisCount; ++k) {
        axes[k].Assign(f.axes[k]);
    }
}

void Frame::CopyValues(const Frame& f) {
    origin.CopyBlock(f.origin);
    for (int k = 0; k < kAxisCount; ++k) {
        axes[k].CopyBlock(f.axes[k]);
    }
}

bool Frame::operator==(const Frame& f) const {
    return origin.IsEqual(f.origin) && axes[0].IsEqual(f.axes[0]) && axes[1].IsEqual(f.axes[1]) &&
           axes[2].IsEqual(f.axes[2]);
}

void Frame::Reset() {
    origin.Set(0.0, 0.0, 0.0);
    axes[0].Set(1.0, 0.0, 0.0);
    axes[1].Set(0.0, 1.0, 0.0);
    axes[2].Set(0.0, 0.0, 1.0);
}

// --- origin ------------------------------------------------------------------------------------

void Frame::SetOrigin(const SMat& o) {
    origin.Assign(o);
}

void Frame::SetOrigin(double x, double y, double z) {
    origin.Set(x, y, z);
}

void Frame::Translate(const Mat& v) {
    if (!HasThree(v)) {
        return;
    }
    const double* d = v.GetData();
    double* o = origin.GetData();
    for (int i = 0; i < 3; ++i) {
        o[i] += d[i];
    }
}

void Frame::MoveLocal(const SMat& d) {
    // The conversion works in place, so it runs on a copy and d stays as the caller passed it.
    // With X = (0, 1, 0), a move by (2, 0, 0) in frame coordinates adds (0, 2, 0) to the origin.
    SMat offset(d);
    VectorToGlobal(offset);
    Translate(offset);
}

void Frame::MoveLocal(double a, double b, double c) {
    MoveLocal(SMat(a, b, c));
}

void Frame::MoveAlongAxis(double dist, int k) {
    if (!IsAxisIndex(k)) {
        return;
    }
    // Scaling a copy keeps the axis itself at unit length.
    SMat offset(axes[k]);
    offset *= dist;
    Translate(offset);
}

// --- axes --------------------------------------------------------------------------------------

void Frame::GetAxis(int k, double& x, double& y, double& z) const {
    if (IsAxisIndex(k)) {
        axes[k].Get(x, y, z);
    }
}

void Frame::GetAxisLine(int k, StraightLine& out) const {
    if (IsAxisIndex(k)) {
        out.point.Assign(origin);
        out.direction.Assign(axes[k]);
    }
}

void Frame::SetAxisFromCross(int k, bool positive) {
    if (!IsAxisIndex(k)) {
        return;
    }
    // The cyclic order gives the right-handed result: for k = 1 the axis becomes Z x X, which is
    // Y. With positive false the axis points the other way.
    axes[k].CrossProduct(axes[(k + 1) % kAxisCount], axes[(k + 2) % kAxisCount]);
    if (!positive) {
        axes[k] *= -1.0;
    }
}

void Frame::SetFromLine(int k, const StraightLine& line) {
    if (!IsAxisIndex(k)) {
        return;
    }
    const int next = (k + 1) % kAxisCount;
    origin.Assign(line.point);
    // The order matters, because the cross product reads both axes set before it. For k = 2 the
    // line gives Z, the perpendicular goes to X, and Y becomes Z x X.
    axes[k].Assign(line.direction);
    axes[k].GetPerpendicular(axes[next]);
    axes[(k + 2) % kAxisCount].CrossProduct(axes[k], axes[next]);
}

// --- conversions -------------------------------------------------------------------------------

void Frame::VectorToGlobal(Mat& v) const {
    if (!HasThree(v)) {
        return;
    }
    double* d = v.GetData();
    // All three components are read before the loop overwrites them, since source and result share
    // storage. With X = (0, 1, 0), the vector (1, 0, 0) becomes (0, 1, 0).
    const double a = d[0], b = d[1], c = d[2];
    const double* x = axes[0].GetData();
    const double* y = axes[1].GetData();
    const double* z = axes[2].GetData();
    for (int i = 0; i < 3; ++i) {
        d[i] = a * x[i] + b * y[i] + c * z[i];
    }
}

void Frame::PointToGlobal(Mat& p) const {
    if (!HasThree(p)) {
        return;
    }
    // Turn first, then shift: adding the origin earlier would send it through the axes as well.
    VectorToGlobal(p);
    double* d = p.GetData();
    const double* o = origin.GetData();
    for (int i = 0; i < 3; ++i) {
        d[i] += o[i];
    }
}

void Frame::VectorToLocal(Mat& v) const {
    if (!HasThree(v)) {
        return;
    }
    double* d = v.GetData();
    const double global[3] = {d[0], d[1], d[2]};
    for (int k = 0; k < kAxisCount; ++k) {
        // The dot products multiply by the transposed axes, which equals the inverse only for unit
        // axes at right angles. The saved copy is needed because d is overwritten one component at
        // a time.
        d[k] = Dot3(axes[k].GetData(), global);
    }
}

void Frame::PointToLocal(Mat& p) const {
    if (!HasThree(p)) {
        return;
    }
    double* d = p.GetData();
    const double* o = origin.GetData();
    for (int i = 0; i < 3; ++i) {
        // The reverse order of PointToGlobal: the origin is a global position, so it has to go
        // before the vector is projected on the axes.
        d[i] -= o[i];
    }
    VectorToLocal(p);
}

void Frame::LineToGlobal(StraightLine& line) const {
    PointToGlobal(line.point);
    VectorToGlobal(line.direction);
}

void Frame::LineToLocal(StraightLine& line) const {
    PointToLocal(line.point);
    VectorToLocal(line.direction);
}

void Frame::FrameToLocal(Frame& f) const {
    PointToLocal(f.origin);
    VectorToLocal(f.axes[0]);
    VectorToLocal(f.axes[1]);
    // X keeps its direction and Y gives way when the two have drifted from a right angle. Z is not
    // converted but rebuilt from both, so it follows the corrected Y.
    if (AbsDot(f.axes[0], f.axes[1]) > num::kTolerance) {
        f.axes[1].MakeOrthogonalTo(f.axes[0]);
    }
    f.axes[2].CrossProduct(f.axes[0], f.axes[1]);
}

void Frame::FrameToGlobal(Frame& f) const {
    PointToGlobal(f.origin);
    VectorToGlobal(f.axes[0]);
    // X is brought to unit length before the dot product, so the angle test does not depend on the
    // length of X.
    f.axes[0].Normalize();
    VectorToGlobal(f.axes[1]);
    if (AbsDot(f.axes[0], f.axes[1]) > num::kTolerance) {
        f.axes[1].MakeOrthogonalTo(f.axes[0]);
    }
    f.axes[1].Normalize();
    f.axes[2].CrossProduct(f.axes[0], f.axes[1]);
}

// --- validity ----------------------------------------------------------------------------------

bool Frame::IsValid() const {
    // The negated comparisons here and below also reject NaN, for which a plain "greater than"
    // test would be false and let the frame pass.
    if (!origin.Is3Vector() || !(std::fabs(origin(1)) <= num::kFrameOriginBound)) {
        return false;
    }
    for (const SMat& axis : axes) {
        if (!(std::fabs(axis.Norm() - 1.0) <= num::kTolerance6)) {
            return false;
        }
    }
    // Lengths and right angles are tested, not handedness.
    return AbsDot(axes[0], axes[1]) <= num::kTolerance6 && AbsDot(axes[0], axes[2]) <= num::kTolerance6 &&
           AbsDot(axes[1], axes[2]) <= num::kTolerance6;
}

bool Frame::Orthonormalize() {
    // Work on copies so that a frame that cannot be repaired is left exactly as it was.
    SMat a[kAxisCount] = {axes[0], axes[1], axes[2]};
    for (SMat& axis : a) {
        const double length = axis.Norm();
        // Written as a negation so that a NaN length is refused too, before the division below.
        if (!(length >= num::kTolerance)) {
            return false;
        }
        if (std::fabs(length - 1.0) > num::kTolerance7) {
            axis *= 1.0 / length;
        }
    }
    bool rebuilt = false;
    // X is the reference and is only rescaled. Y is corrected against X first, because Z is then
    // tested against the corrected Y and, if needed, rebuilt from both.
    if (AbsDot(a[0], a[1]) > num::kTolerance7) {
        if (!a[1].MakeOrthogonalTo(a[0]) || !a[1].Normalize()) {
            return false;
        }
        rebuilt = true;
    }
    if (AbsDot(a[0], a[2]) > num::kTolerance7 || AbsDot(a[1], a[2]) > num::kTolerance7) {
        a[2].CrossProduct(a[0], a[1]);
        if (!a[2].Normalize()) {
            return false;
        }
        rebuilt = true;
    }
    for (int k = 0; k < kAxisCount; ++k) {
        axes[k] = a[k];
    }
    // Rescaling alone does not count: axes of length 2 at right angles are halved and stored, yet
    // the result is false. Callers that need to know whether the frame is usable ask IsValid.
    return rebuilt;
}

// --- matrices ----------------------------------------------------------------------------------

void Frame::GetRotation(Mat& R) const {
    // A larger target is not resized, and its elements outside the upper left 3 x 3 block keep
    // their values.
    if (R.GetRows() < 3 || R.GetCols() < 3) {
        R.Resize(3, 3);
    }
    for (int k = 0; k < kAxisCount; ++k) {
        for (int i = 1; i <= 3; ++i) {
            R(i, k + 1) = axes[k](i);
        }
    }
}

void Frame::GetRotationAndOrigin(Mat& R, Mat& o) const {
    GetRotation(R);
    o.CopyBlock(origin);
}

void Frame::GetMatrix(Mat& m) {
    // The repair changes the frame itself, which is why this method and those calling it are not
    // const.
    if (!IsValid()) {
        Orthonormalize();
    }
    // Three columns have no room for the origin, so such a target gets the axes only.
    if (m.GetCols() == 3) {
        GetRotation(m);
        return;
    }
    if (m.GetRows() != 4 || m.GetCols() != 4) {
        m.Resize(4, 4);
    }
    SquareMat R(3);
    GetRotation(R);
    m.Embed(R);
    for (int i = 1; i <= 3; ++i) {
        m(i, 4) = origin(i);
    }
    m(4, 4) = 1.0;
}

bool Frame::SetMatrix(const Mat& m) {
    if (m.GetRows() < 3 || m.GetCols() < 3) {
        return false;
    }
    for (int k = 0; k < kAxisCount; ++k) {
        axes[k].Set(m(1, k + 1), m(2, k + 1), m(3, k + 1));
    }
    // A source of three columns carries no origin and leaves the present one alone; RotateAxes
    // depends on this to turn a frame in place.
    if (m.GetCols() > 3) {
        origin.Set(m(1, 4), m(2, 4), m(3, 4));
    }
    // The result of Orthonormalize is not passed on, since false there may just mean nothing was
    // rebuilt. When IsValid then fails, the frame already holds the values from m.
    Orthonormalize();
    return IsValid();
}

void Frame::GetGLMatrix(double out[16]) {
    SquareMat m(4);
    GetMatrix(m);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            // Column j starts at out[4 * j], so the origin lands in out[12] to out[14].
            out[4 * j + i] = m(i + 1, j + 1);
        }
    }
}

// --- rotations ---------------------------------------------------------------------------------

bool Frame::RotateAxes(const SMat& dir, double angle) {
    SquareMat R(3);
    R.SetRotation(angle, dir);
    SquareMat current(3);
    GetRotation(current);
    // R stands on the left and so turns each axis column about a direction given in global
    // coordinates. SetMatrix also removes rounding drift that repeated rotations would build up.
    return SetMatrix(R * current);
}

void Frame::RotateAboutOwnAxis(double angle, int k) {
    if (!IsAxisIndex(k)) {
        return;
    }
    axes[(k + 1) % kAxisCount].RotateAbout(axes[k], angle);
    axes[(k + 2) % kAxisCount].RotateAbout(axes[k], angle);
}

void Frame::RotateAboutLine(const StraightLine& line, double angle) {
    // The origin is turned as an offset from a point on the line, then shifted back. For a half
    // turn about the Z direction through (1, 0, 0), origin (2, 0, 0) has offset (1, 0, 0), which
    // becomes (-1, 0, 0) and puts the origin at (0, 0, 0).
    SMat v(origin - line.point);
    v.RotateAbout(line.direction, angle);
    v += line.point;
    origin = v;
    RotateAxes(line.direction, angle);
}

void Frame::GetMirrorMap(AffineMap& map) const {
    SquareMat R(3);
    GetRotation(R);
    SquareMat inverse(3);
    R.GetInverse(inverse);
    SquareMat D(3);
    D.SetDiagonal(-1.0, 1.0, 1.0);
    // Read from the right: into frame coordinates, flip X, back to global.
    const Mat A = R * (D * inverse);
    // This b keeps the frame's origin fixed under A * p + b. With identity axes and origin (2, 0,
    // 0), A * origin is (-2, 0, 0) and b is (4, 0, 0), so x = 3 maps to -3 + 4 = 1.
    const Mat b = origin - A * origin;
    map.A.Assign(A);
    map.b.Assign(b);
}

// --- LocalFrame --------------------------------------------------------------------------------

LocalFrame::LocalFrame() = default;

LocalFrame::~LocalFrame() = default;
