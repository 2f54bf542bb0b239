#pragma once
// An axis-aligned 3D box given by its min and max corners: the bounding box of sections and
// models, and the view engine's visible volume, whose earlier states the engine keeps on the
// box's state stack.
//
// Axis numbers are 1-based (1 = x) in some operations and 0-based (0 = x) in others, as marked
// on each; callers depend on each operation's own convention. An axis outside the range changes
// nothing, and a query on it answers 0 (MaxCoord: null).
//
// The empty box has min = +1.7e308 and max = -1.7e308 on every axis, so growing it by anything
// gives that thing's bounds. Arithmetic on such boxes may reach infinities; that is relied on.
#include "AfxTypes.h"
#include "Mat.h"
#include "StateStack.h"

class Box2D;
class Frame;
class Interval;

class CViewVolume {
public:
    CViewVolume();  // both corners at the origin
    // A copy takes the corners only; its state stack starts empty.
    CViewVolume(const CViewVolume& o);
    CViewVolume& operator=(const CViewVolume& o);
    virtual ~CViewVolume();

    // Saved boxes (both corners): push before a change, then drop or restore.
    virtual void PopState();
    virtual bool DropState();
    virtual void PushState();
    virtual int GetStateCount() const;
    virtual int GetStateCapacity() const;
    virtual void InitStateStack(int capacity);
    virtual bool RestoreIfChanged();
    virtual WORD SetDefaultStackSize(WORD n);
    void GrowStateStack(int n);
    void FreeStateStack();

    // --- setting and reading ---
    void SetEmpty();
    void SetUnit();
    void Assign(const CViewVolume& o);
    void SetMax(double x, double y, double z);
    void SetRanges(const double in[6]);  // xmin, xmax, ymin, ymax, zmin, zmax
    void GetRanges(double out[6]) const;
    void SetAxisRange(int axis, double min, double max);         // 1-based
    void SetAxisFromInterval(int axis, const Interval& range);   // 1-based
    void SetXYFromBox2D(const Box2D& box);                       // z unchanged
    void GetAxisRange(int axis, Interval& out) const;            // 0-based
    void GetAxisMinMax(int axis, double* min, double* max) const;  // 0-based
    double GetExtent(int axis) const;                            // 1-based
    double GetExtentAt(int axis) const;                          // 0-based
    double GetMid(int axis) const;                               // 1-based
    double* MaxCoord(int axis);                                  // 1-based
    // The largest extent over the bounded axes (min not -1.7e308, max not 1.7e308), and its
    // 1-based axis; -1.7e308 with *axis untouched when no axis qualifies.
    double GetMaxExtent(int* axis = nullptr) const;
    void GetCenter(SMat& out) const;
    void GetCenterXYZ(double* x, double* y, double* z) const;  // a null pointer is skipped
    void GetSize(SMat& out) const;
    void GetSizeXYZ(double out[3]) const;
    double GetMaxCornerMin() const;  // the view engine's rotation scale
    double GetMaxAbsCoord() const;
    // Corners 0..3 run counter-clockwise around the lower face, 4..7 around the upper one;
    // any other index leaves out unchanged.
    void GetCorner(int index, SMat& out) const;
    bool IsEqual(const CViewVolume& o) const;
    bool IsValid(bool strict) const;

    // --- growing, moving and scaling ---
    void ExtendByPoint(const SMat& p);
    // An empty axis of o (min above max) adds nothing.
    void Union(const CViewVolume& o);
    // An empty range adds nothing.
    void ExtendAxis(int axis, const Interval& range);  // 0-based
    void Translate(double dx, double dy, double dz);
    // The bounds of the eight corners mapped from frame to global coordinates; an empty box
    // stays empty.
    void Transform(const Frame& f);
    void RotateAxes(double a1, int axis1, double a2, int axis2);  // 0-based
    void InflateFlatAxes();
    void MakeCubic();
    void SetAxisSize(int axis, double size);  // 0-based, about the axis centre
    void EnsureMinExtent(double ratio);
    void Zoom(double factor);
    void ZoomAbout(double factor, const SMat& p);
    void ZoomWithDepth(double factor, const Interval& depth);

    SMat minCorner;
    SMat maxCorner;

private:
    static bool IsAxis(int i);  // 0-based
    bool IsEmptyAxis(int i) const { return Lo(i) > Hi(i); }
    double& Lo(int i) { return minCorner.GetData()[i]; }
    double& Hi(int i) { return maxCorner.GetData()[i]; }
    double Lo(int i) const { return minCorner.GetData()[i]; }
    double Hi(int i) const { return maxCorner.GetData()[i]; }
    void Include(int i, double lo, double hi);

    StateStack<CViewVolume, &CViewVolume::Assign, &CViewVolume::IsEqual> stateStack;
};
