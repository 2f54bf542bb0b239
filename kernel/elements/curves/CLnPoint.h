#pragma once
// The surface curve of one outline point over one knot interval: the 3D curve (x(z), y(z), z)
// that two axial elements trace, parametrised by the axial position z. The second element may
// be a polar angle (its points are periodic); the curve is then polar and (x, y) are the radius
// and angle converted. The curve keeps an arc-length table so that points can be placed at
// equal distances, and applies the current section's morphism on request. Never stored: the
// profiles rebuild it.
#include "Line3D.h"

class AxiPoint3D;
class Box2D;
class C2DPoint;
class CAxiLine;
class CBundleMorphism;
class CDrawParams;
class CRenderDC;
class DoubleArray;
class SMat;

class CLnPoint : public Line3D {
    DECLARE_DYNAMIC(CLnPoint)

public:
    static constexpr int kCartesian = 0;
    static constexpr int kPolar = 1;
    static constexpr char kPlainJoint = '1';

    CLnPoint() = default;
    ~CLnPoint() override;
    CLnPoint(const CLnPoint&) = delete;
    CLnPoint& operator=(const CLnPoint&) = delete;

    // ---- element vocabulary ----
    void AcceptChanges() override;
    void Revert() override;
    bool IsModified() const override;
    // The curve's own byte only; the axial elements keep theirs.
    void SetModified(bool modified) override;
    // The element's answer (true): the table is kept by UpdateParamTable, not by Update.
    bool Update() override { return CElem::Update(); }
    double GetLength() override;
    // The morphed point (x, y, z) at z.
    void GetPoint(double z, SMat& out) override;

    // ---- the axial elements ----
    CAxiLine* GetXElement() const { return xElem; }
    CAxiLine* GetYElement() const { return yElem; }
    // Replaces the elements (deleting owned ones first); owns says whether the curve deletes
    // the new ones. The table is rebuilt on its next update.
    void SetElements(CAxiLine* x, CAxiLine* y, bool owns = false);
    bool OwnsElements() const { return ownsElements != 0; }
    AxiPoint3D* GetBeginKnot() const { return beginKnot; }
    AxiPoint3D* GetEndKnot() const { return endKnot; }
    void SetKnots(AxiPoint3D* begin, AxiPoint3D* end);

    // ---- interval ----
    double GetStartZ() const;
    double GetEndZ() const;
    int GetKnotIndex() const;
    double ClampZ(double z) const;
    // The z at the local position u in [0, 1]: through the arc-length table when one is valid,
    // else linear over the interval.
    double GetZAtFraction(double u);

    // ---- evaluation ----
    void EvaluateAtParam(double z, double xy[2], bool morph, bool keepPolar = false) const;
    double EvaluateAtFraction(double u, double xy[2], bool morph);
    void GetMorphedPoint(double u, SMat& out);
    // out gets z as its third component when it has one.
    void Evaluate(double z, SMat& out, bool morph) const;
    void GetXYAtParam(double z, C2DPoint& out) const;
    // (dx/dz, dy/dz), Cartesian also for a polar curve.
    void GetDerivativeAt(double z, C2DPoint& d) const;
    bool IsSlopeAbove(bool atStart, double tol) const;
    void GetStartXY(C2DPoint& out) const;
    void GetEndXY(C2DPoint& out) const;
    // u: x extent, v: y extent.
    void GetBoundingBox(Box2D& box);
    // Exact for a radius and an angle linear in z (the cartesian curve's straight length too).
    double GetArcLengthTo(double z) const;

    // ---- state ----
    bool IsEndModified(bool atStart) const;
    void SetEndModified(bool atStart, bool flag);
    bool IsJointFlagOff() const { return jointFlag != kPlainJoint; }
    char GetJointFlag() const { return jointFlag; }
    // Returns the modified byte.
    bool SetJointFlag(char flag);
    int GetKind() const;
    bool IsPolar() const { return GetKind() == kPolar; }
    // Forces the next UpdateParamTable to rebuild.
    void ForceRebuild() { rebuild = 1; }
    bool IsTableBuilt() const { return tableBuilt != 0; }
    bool ResetParamTable();
    bool UpdateParamTable();
    bool IsValid() override;
    // -1: the x element refused; 1: either element changed; 0: neither.
    int PassThrough(double z, const C2DPoint& p, bool saveState);

    void Draw(CRenderDC* dc, CDrawParams* params);

    // The morphism of the model context's section base when morphing is enabled, else null.
    static CBundleMorphism* ActiveMorphism();

private:
    bool HasElements() const { return xElem != nullptr && yElem != nullptr; }
    void DeleteOwnedElements();
    void GetEndXY(bool atStart, C2DPoint& out) const;
    double GetPolarArcLengthTo(double z) const;
    // How far the table's keys have moved from the new samples; kUnbounded when incomparable.
    double GetChangeMeasure(const DoubleArray& samples) const;
    bool CollectSamples(double step, DoubleArray& samples) const;

    CAxiLine* xElem = nullptr;
    CAxiLine* yElem = nullptr;
    AxiPoint3D* endKnot = nullptr;
    AxiPoint3D* beginKnot = nullptr;
    BYTE rebuild = 0;
    char jointFlag = kPlainJoint;
    BYTE tableBuilt = 0;
    BYTE ownsElements = 0;
};
