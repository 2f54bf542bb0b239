#pragma once
// The ISymmetry part of a symmetry, in the string convention of this library. Owned by the
// symmetry; references and identity are the symmetry's. The axial kind's face is the same table
// with the angle's two methods after the nine.
#include "IAxialSymmetry.h"
#include "ISymmetry.h"
#include "SymmetryFaces.h"

class AxialSymmetry;
class Symmetry;

template <class Interface>
class SymmetryFaceOf : public OwnedSymmetryFace, public Interface {
public:
    // typeName is the kind's type string, a literal that outlives the face.
    SymmetryFaceOf(Symmetry& owner, const char* typeName) : m_owner(owner), m_typeName(typeName) {}

    ISymmetry* GetInterface() override { return this; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetType(COM_STRING_OUT type) override;
    HRESULT IsEnabled(BOOL* pbEnabled) override;
    HRESULT Enable(BOOL bEnable) override;
    HRESULT GetRepeatCount(int* pnCount) override;
    HRESULT SetRepeatCount(int nCount) override;
    HRESULT IsVisible(BOOL* pbVisible) override;
    HRESULT SetVisible(BOOL bVisible) override;
    HRESULT SetIncludeChildren(BOOL bInclude) override;
    HRESULT GetIncludeChildren(BOOL* pbInclude) override;

protected:
    // The identifiers this table answers for itself.
    virtual bool IsOwnInterface(REFIID riid) const;

    Symmetry& m_owner;
    const char* m_typeName;
};

using SymmetryFace = SymmetryFaceOf<ISymmetry>;

class AxialSymmetryFace final : public SymmetryFaceOf<IAxialSymmetry> {
public:
    explicit AxialSymmetryFace(AxialSymmetry& owner);

    HRESULT GetAngle(double* pdAngle) override;
    HRESULT SetAngle(double dAngle) override;

protected:
    bool IsOwnInterface(REFIID riid) const override;

private:
    AxialSymmetry& m_axial;
};
