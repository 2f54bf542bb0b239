#pragma once
// The straight segment of a 2D outline and the interface of every outline segment. A segment
// points at two joints that it normally shares with its neighbours in a strip; moving a joint
// moves both segments that meet there. The circular arc CMArc derives from it.
#include "C2DPoint.h"
#include "CLineElem.h"

class AngleInterval;
class AngularRanges;
class DoubleArray;
class LineSegment;
class Mat;

// One sample of a tessellated segment.
struct PointAndNormal {
    double point[2];
    double normal[2];
};

// Position codes of a point relative to a segment; codes below kBeforeStart lie on it.
namespace position {
inline constexpr int kInside = 0;
inline constexpr int kAtStart = 1;
inline constexpr int kAtEnd = 2;
inline constexpr int kOnArc = 3;
inline constexpr int kBeforeStart = 4;
inline constexpr int kBeyondEnd = 5;
inline constexpr int kLeft = 6;
inline constexpr int kRight = 7;
}  // namespace position

class CMLine : public CLineElem {
    DECLARE_SERIAL(CMLine)

public:
    // Point modes: 0 none, 1 a new start, 2 a new end, 3 both, 4 both and owned.
    static constexpr int kOwnedPoints = 4;

    CMLine();
    explicit CMLine(int pointMode);
    ~CMLine() override;
    CMLine(const CMLine&) = delete;
    CMLine& operator=(const CMLine&) = delete;

    static CMLine* Create(int pointMode, bool arc);

    // ---- the segment interface, in slot order ----
    void Draw() override;
    virtual int MovePoint(bool atStart, const C2DPoint& p, bool saveState);
    virtual int ClearCurvature();
    virtual bool GetDirection(double t, C2DPoint* dir);
    virtual double GetAngleAt(double t);
    virtual void AssignPoints(const CMLine* other);
    virtual bool SharePoints(CMLine* other, int mode);
    virtual bool Validate(bool force);
    virtual void Reverse();
    virtual void InitAngularRange(double unused, AngleInterval& range);
    virtual void GetJointAngularRanges(CMLine* next, AngularRanges& set);
    virtual void GetEndAngularRanges(bool atStart, AngularRanges& set);
    virtual int LocatePoint(const C2DPoint& p);
    virtual int LocatePointSide(const C2DPoint& p);
    virtual double DistToElement(CMLine* other, bool* replaced, C2DPoint* onThis, C2DPoint* onOther);
    virtual double Dist(const C2DPoint& p, C2DPoint* result, bool relative);
    virtual int Tessellate(PointAndNormal** records, double step, int* capacity);
    virtual bool SampleCoords(double step, DoubleArray& values);
    virtual CMLine* NewElement(int pointMode);
    virtual void GetNormalVector(double t, C2DPoint& out);
    virtual void GetPoint(double t, double xy[2]);
    virtual void GetPoint(double t, C2DPoint* out);
    virtual void GetPointAndNormal(double t, PointAndNormal* record);
    virtual bool IsEnabled() { return true; }
    virtual void Refresh() {}
    virtual int MoveThrough(const C2DPoint& p, bool saveState);
    virtual int Drag(const C2DPoint& to, const C2DPoint& from);
    virtual bool IsComplete();
    virtual double SplitAt(const C2DPoint& p, CMLine* second);
    virtual double SplitAtVector(const Mat& p, CMLine* second);
    virtual CMLine* SplitNew(const C2DPoint& p);
    virtual double GetMax(int axis, double* other);
    virtual double GetMin(int axis, double* other);
    virtual double GetLength();
    virtual double GetLengthBetween(double t0, double t1);
    virtual double GetSlopeAt(double x);
    virtual void GetNormalAt(double t, C2DPoint& n);
    virtual double GetValAt(double x);

    // ---- the element vocabulary ----
    // An owning segment may own only points its own record created; a refused record deletes
    // the points it created and leaves the segment as it was.
    void Serialize(CArchive& ar) override;
    // Hands over both end points; the segment then owns none.
    void TakeApart(std::vector<CObject*>& parts) override;
    CString GetTypeName() const override;
    CElem* CopyTo(CElem* target) const override;
    bool Assign(const CElem* source) override;
    bool IsModified() const override;
    int GetElemType() const override;

    // ---- end points ----
    C2DPoint* GetStart() const { return start; }
    C2DPoint* GetEnd() const { return end; }
    C2DPoint* GetPointRef(bool atStart) const { return atStart ? start : end; }
    void SetStart(double x, double y);
    void SetEnd(double x, double y);
    int GetPointMode() const;
    void SetEndFromStart(const C2DPoint& offset);
    bool MovePoints(const C2DPoint& delta, bool saveState);
    bool CheckPointsModified();
    bool IsModifiedDeep(bool withPoints) const;

    // ---- straight-line geometry ----
    bool IsZeroLength() const;
    bool IsOnLine(const C2DPoint& p) const;
    void GetFrame(LineSegment& out) const;
    bool GetUnitDirection(C2DPoint& out) const;
    bool GetUnitNormal(C2DPoint& out) const;
    double FindPtToLineProjection(const C2DPoint& p, C2DPoint* foot) const;
    double DistClamped(const C2DPoint& p, C2DPoint* nearest);
    int IntersectLine(const CMLine& other, C2DPoint* p) const;
    int IntersectLineSegment(const CMLine& other, C2DPoint* p);
    int IntersectSegments(CMLine& other, C2DPoint* p);

    // Returned by IntersectLine for two parallel lines through the same start.
    static constexpr int kSameLine = 0x7FFFFFFF;

protected:
    void DeleteOwnedPoints();
    // The record of the segment, and the curvature that follows it when one is asked for.
    void LoadSegment(CArchive& ar, double* curvature);
    // The straight-segment answers, for CMArc's straight case.
    int LocateOnChord(const C2DPoint& p) const;
    double ChordLength() const;
    void ChordPoint(double t, double xy[2]) const;
    void ChordNormal(C2DPoint& n) const;
    double ChordMax(int axis, double* other, bool largest) const;
    double LineValAt(double x) const;

    C2DPoint* start = nullptr;
    C2DPoint* end = nullptr;
};
