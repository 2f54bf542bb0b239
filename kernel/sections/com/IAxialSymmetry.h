#pragma once
// A rotation symmetry's table: ISymmetry's nine methods, then its angle in radians. An axial
// symmetry answers ISymmetry with this same table.
#include "ISymmetry.h"

DEFINE_COM_GUID(IID_IAxialSymmetry, "{C193FCE2-0826-43DD-931B-9AD33E36259B}");

struct IAxialSymmetry : ISymmetry {
    virtual HRESULT GetAngle(double* pdAngle) = 0;
    virtual HRESULT SetAngle(double dAngle) = 0;

protected:
    ~IAxialSymmetry() = default;
};
