#pragma once
// The deformation of a swept section's whole 2D outline along its axis: at every axial
// position t the outline is scaled, rotated about the section's origin and translated, each
// amount a profile over the section's axial base. CBundleMorphism holds the translations and
// the management; CBundlePolarMorphism adds scale and rotation and the transform itself.
#include "CObArray.h"
#include "CProfile.h"

class C2DPoint;
class SMat;

// Three doubles: the outline coordinates and the axial position.
struct MorphPoint {
    double x;
    double y;
    double z;
};

class CBundleMorphism : public CObject {
    DECLARE_SERIAL(CBundleMorphism)

public:
    CBundleMorphism();
    ~CBundleMorphism() override = default;
    CBundleMorphism(const CBundleMorphism&) = delete;
    CBundleMorphism& operator=(const CBundleMorphism&) = delete;

    void Serialize(CArchive& ar) override;
    // Hands over the elements of the translation profiles.
    void TakeApart(std::vector<CObject*>& parts) override;

    virtual CBundleMorphism* Clone() const;
    virtual void CopyFrom(const CBundleMorphism& other);
    virtual void SetAxis(CAxiBase* a);
    virtual void SplitAt(double z, int knot, CBundleMorphism* tail);
    virtual CBundleMorphism* CreateNew() const;
    virtual void TransformVector(double /*t*/, SMat& /*v*/) {}
    virtual void Transform(double /*t*/, C2DPoint& /*p*/) {}
    virtual void TransformXY(double /*t*/, double /*xy*/[2]) {}
    virtual void TransformPoint(MorphPoint& /*p*/) {}
    virtual void InsertKnot(int index, double z);
    virtual bool IsModified() const;
    virtual bool IsKnotModified(int i, bool joint) const;
    virtual void Reset();
    virtual void SetModified(bool flag);
    virtual void ScaleRotateXY(double /*t*/, double /*xy*/[2]) {}
    virtual void ScaleRotateVector(double /*t*/, SMat& /*v*/) {}
    virtual void GetParameters(CObArray& out);
    virtual void InitDefaults();

    CAxiBase* GetAxis() const { return axis; }
    // Whether every profile keeps to knots 0 ... count - 1 of an axial base.
    bool RefersOnlyToKnotsBelow(int count);
    CProfile& GetXTranslation() { return xTranslation; }
    CProfile& GetYTranslation() { return yTranslation; }

protected:
    CProfile xTranslation;
    CProfile yTranslation;
    BYTE defaultsSet = 0;
    BYTE modified = 0;
    CAxiBase* axis = nullptr;
};

class CBundlePolarMorphism : public CBundleMorphism {
    DECLARE_SERIAL(CBundlePolarMorphism)

public:
    static constexpr double kMinScale = 0.01;
    static constexpr double kMaxScale = 3.0;

    CBundlePolarMorphism() = default;

    void Serialize(CArchive& ar) override;
    // Hands over the elements of all four profiles.
    void TakeApart(std::vector<CObject*>& parts) override;

    void CopyFrom(const CBundleMorphism& other) override;
    void SetAxis(CAxiBase* a) override;
    void SplitAt(double z, int knot, CBundleMorphism* tail) override;
    CBundleMorphism* CreateNew() const override;
    void TransformVector(double t, SMat& v) override;
    void Transform(double t, C2DPoint& p) override;
    void TransformXY(double t, double xy[2]) override;
    void TransformPoint(MorphPoint& p) override;
    void InsertKnot(int index, double z) override;
    bool IsModified() const override;
    bool IsKnotModified(int i, bool joint) const override;
    void Reset() override;
    void SetModified(bool flag) override;
    void ScaleRotateXY(double t, double xy[2]) override;
    void ScaleRotateVector(double t, SMat& v) override;
    void GetParameters(CObArray& out) override;
    void InitDefaults() override;

    CProfile& GetScale() { return scale; }
    CProfile& GetRotation() { return rotation; }

private:
    CProfile scale;
    CProfile rotation;
};
