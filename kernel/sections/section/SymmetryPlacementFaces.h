#pragma once
// The ILocation and IAxis tables of a symmetry: the point (or vector) that places it and, for a
// rotation or a reflection, the line it turns about or mirrors in. They are parts of their
// symmetry: references and the IUnknown route are the symmetry's, and they edit its geometry
// in place without marking it modified.
#include "IAxis.h"
#include "PartFace.h"

class SMat;
class StraightLine;
class Symmetry;

class SymmetryLocationFace final : public PartFace<ILocation, Symmetry> {
public:
    SymmetryLocationFace(Symmetry& owner, SMat& location) : PartFace(owner), m_location(location) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT GetLocation(double* pdX, double* pdY, double* pdZ) override;
    HRESULT SetLocation(double dX, double dY, double dZ) override;

private:
    SMat& m_location;
};

class SymmetryAxisFace final : public PartFace<IAxis, Symmetry> {
public:
    SymmetryAxisFace(Symmetry& owner, StraightLine& line) : PartFace(owner), m_line(line) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT GetLocation(double* pdX, double* pdY, double* pdZ) override;
    HRESULT SetLocation(double dX, double dY, double dZ) override;
    HRESULT GetDirection(double* pdVX, double* pdVY, double* pdVZ) override;
    // Stored normalised: the kinds turn about and mirror in unit directions. A direction too
    // short to normalise gives HR_CHANGE_REFUSED and changes nothing.
    HRESULT SetDirection(double dVX, double dVY, double dVZ) override;

private:
    StraightLine& m_line;
};
