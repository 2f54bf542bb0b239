#pragma once
// The circular arc of a 2D outline: a segment whose two joints are joined by an arc of signed
// curvature k. k > 0 runs counter-clockwise about a centre left of the chord, k < 0 clockwise
// about a centre right of it; the geometry update always takes the short arc (sweep <= pi).
// Centre and end angles are derived from the joints and k; the geometry-valid byte says whether
// they are up to date.
#include "CMLine.h"

class AngleArc;
class Box2D;
class C2DCircle;
class Interval;
class SMat;

class CMArc : public CMLine {
    DECLARE_SERIAL(CMArc)

public:
    CMArc();
    explicit CMArc(int pointMode);
    ~CMArc() override;

    // ---- geometry ----
    bool IsStraight() const;
    bool Update() override;
    bool Validate(bool force) override;
    bool ComputeCenter(bool shortArc);
    bool UpdateAngles();
    bool IsComplete() override;
    double GetPointAngle(const C2DPoint* p) const;
    void GetPointAtAngle(double angle, double xy[2]);
    void GetPointAtAngle(double angle, C2DPoint* p);
    void GetPoint(double t, double xy[2]) override;
    void GetPoint(double t, C2DPoint* out) override;
    void GetTangentAt(double t, SMat& dir);
    void GetNormalAt(double t, C2DPoint& n) override;
    bool GetDirection(double t, C2DPoint* dir) override;
    double GetAngleAt(double t = 0.0) override;
    double GetLength() override;
    double GetLengthBetween(double t0, double t1) override;
    double GetMin(int axis, double* other) override;
    double GetMax(int axis, double* other) override;
    void GetBoundingBox(Box2D& box);
    double GetValAt(double x) override;
    double GetSlopeAt(double x) override;
    bool IsGraph(int axis);
    int LocatePoint(const C2DPoint& p) override;
    int LocatePointSide(const C2DPoint& p) override;
    bool IsOnArc(const C2DPoint& p);
    bool IsAngleOnArc(const C2DPoint& p);
    bool IsInDiameterCircle(const C2DPoint& p) const;
    double DistFromCenter(const C2DPoint* p) const;
    double Dist(const C2DPoint& p, C2DPoint* nearest, bool relative) override;
    double Dist(const C2DPoint& p, C2DPoint* nearest, bool relative, bool strict);
    double DistToElement(CMLine* other, bool* replaced, C2DPoint* onThis, C2DPoint* onOther) override;
    int IntersectLine(CMLine* line, C2DPoint out[2]);
    bool GetCircle(C2DCircle& c) const;
    void GetAngleArc(AngleArc& a) const;
    double GetSinHalfSweep() const;
    bool IsChordWithinDiameter() const;
    void GetParamRange(const double* param, Interval& range) const;
    bool CircleThroughPoints(const C2DPoint& p, double out[4]) const;

    // ---- editing ----
    bool SetCurvature(double k, bool saveState);
    int ClearCurvature() override;
    bool SetSweep(double angle, bool saveState);
    int PassThrough(const C2DPoint& p, bool saveState);
    int MoveThrough(const C2DPoint& p, bool saveState) override;
    int Drag(const C2DPoint& to, const C2DPoint& from) override;
    int MovePoint(bool atStart, const C2DPoint& p, bool saveState) override;
    void Reverse() override;
    bool SharePoints(CMLine* other, int mode) override;
    CElem* CopyTo(CElem* target) const override;
    bool Assign(const CElem* source) override;
    void CopyGeometry(const CMArc& source);
    bool ClampToHalfCircle();
    CMLine* NewElement(int pointMode) override;
    void GetEndAngularRanges(bool atStart, AngularRanges& set) override;
    void GetJointAngularRanges(CMLine* next, AngularRanges& set) override;
    void Draw() override;
    bool SampleCoords(double step, DoubleArray& values) override;

    // ---- state stack and persistence ----
    bool RestoreIfChanged() override;
    CString GetTypeName() const override;
    int GetStateCount() const override;
    void PushState() override;
    void PopState() override;
    bool DropState() override;
    void ClearStates() override;
    int GetElemType() const override;
    bool IsSameState(const CMArc& other) const;
    void Serialize(CArchive& ar) override;

    // Appended after the segment interface, in this order.
    virtual bool CalcCenter(bool shortArc);
    virtual int GetStateCapacity() const;
    virtual void InitStateStack(int capacity);
    virtual void SetDefaultStackSize(WORD n);

    double GetCurvature() const { return curvature; }
    const C2DPoint& GetCenter() const { return center; }
    double GetAngleStart() const { return angleStart; }
    double GetAngleEnd() const { return angleEnd; }

    // The shortest chord over which a centre is computed.
    static const double ArcChordTolerance;

    double curvature = 0.0;
    double angleEnd;
    double angleStart;
    C2DPoint center;

private:
    static constexpr WORD kDefaultStackSize = 2;
    // The class its geometry exceptions name.
    static constexpr char kClassName[] = "CMArc";

    double Radius() const;
    void CoordinateRange(bool atStart, int coord, AngleInterval& range);
    void PolarAngleRange(bool atStart, AngleInterval& range);
    void CombineJointRanges(CMLine* next, AngularRanges& set);
    double DistReversed(const C2DPoint& p, C2DPoint* nearest, bool relative, bool strict, bool reversed);
    double DistStraight(const C2DPoint& p, C2DPoint* nearest, bool relative, bool strict);
    int RestoreAfterMoveThrough(bool saveState, int result);
    // Update when both end points are there, else the geometry is only marked stale.
    void RecomputeGeometry();

    StateStack<CMArc, &CMArc::CopyGeometry, &CMArc::IsSameState> stateStack;
};
