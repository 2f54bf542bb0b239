#pragma once
// The 2D point and 2D vector of the kernel. As an element it is a joint of an outline, shared by
// the segments that meet there, stored in the model file and restorable through its own state
// stack; as a value it is the plain 2D vector of every 2D computation. Angles are in radians.
#include "Elem.h"
#include "StateStack.h"

class AngleIntervalSet;
class Mat;

class C2DPoint : public CElem {
    DECLARE_SERIAL(C2DPoint)

public:
    C2DPoint();
    C2DPoint(double x, double y);
    // A copy is cartesian and starts without saved states.
    C2DPoint(const C2DPoint& p);
    ~C2DPoint() override;

    // Copies the coordinates, the flag and the cartesian byte; never the element flags or states.
    C2DPoint& operator=(const C2DPoint& p);

    C2DPoint operator+(const C2DPoint& p) const;
    C2DPoint operator-(const C2DPoint& p) const;
    C2DPoint& operator+=(const C2DPoint& p);
    C2DPoint& operator-=(const C2DPoint& p);
    C2DPoint& operator*=(double s);
    friend C2DPoint operator*(double s, const C2DPoint& p);

    bool IsEqual(const C2DPoint& p) const;
    bool operator!=(const C2DPoint& p) const { return !IsEqual(p); }
    bool operator!=(double v) const;

    double& operator[](int i) { return i == 0 ? x : y; }
    double GetCoord(int i) const { return i == 0 ? x : y; }

    double Dist(const C2DPoint& p) const;
    double Dist2(const C2DPoint& p) const;
    double Length() const;
    double Length2() const { return x * x + y * y; }
    double Dot(const C2DPoint& v) const { return x * v.x + y * v.y; }
    double Cross(const C2DPoint& v) const { return x * v.y - y * v.x; }
    double CrossSign(const C2DPoint& v) const;
    double TurnSign(const C2DPoint& a, const C2DPoint& b) const;
    void SetNormalOf(const C2DPoint& v, bool left);
    bool Normalize();

    void PolarToCartesian();
    bool CartesianToPolar();
    bool Rotate(double angle);
    double GetPolarAngle() const;

    double Angle(const C2DPoint& v) const;
    double Angle(const C2DPoint& a, const C2DPoint& b) const;
    double GetAngleOriented(const C2DPoint& v) const;
    void GetAngularRanges(AngleIntervalSet& set) const;

    void FromVector(const Mat& v);
    void ToVector(Mat& v) const;

    bool SetXY(double nx, double ny);
    bool Set(double a, double b, bool isCartesian);
    bool MoveTo(const C2DPoint& p, bool saveState);
    bool IsCartesian() const { return cartesian != 0; }

    void Serialize(CArchive& ar) override;
    bool RestoreIfChanged() override;
    CString GetTypeName() const override;
    int GetStateCount() const override;
    void PushState() override;
    void PopState() override;
    bool DropState() override;
    void ClearStates() override;
    int GetElemType() const override;

    virtual int GetStateCapacity() const;
    virtual void InitStateStack(int capacity);
    virtual void SetDefaultStackSize(WORD n);

    double x = 0.0;
    double y = 0.0;
    char flag = '1';
    BYTE cartesian = 1;

private:
    void CopyState(const C2DPoint& p) { *this = p; }

    StateStack<C2DPoint, &C2DPoint::CopyState, &C2DPoint::IsEqual> stateStack;
};
