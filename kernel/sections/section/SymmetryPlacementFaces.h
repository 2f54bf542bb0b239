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
    // A rotation axis keeps a unit direction; a mirror takes the normal as the host gives it.
    enum class Direction { normalised, asGiven };

    SymmetryAxisFace(Symmetry& owner, StraightLine& line, Direction rule)
        : PartFace(owner), m_line(line), m_rule(rule)
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT GetLocation(double* pdX, double* pdY, double* pdZ) override;
    HRESULT SetLocation(double dX, double dY, double dZ) override;
    // A normalised direction too short to normalise gives HR_CHANGE_REFUSED and keeps the
    // values as given.
    HRESULT GetDirection(double* pdVX, double* pdVY, double* pdVZ) override;
    HRESULT SetDirection(double dVX, double dVY, double dVZ) override;

private:
    StraightLine& m_line;
    Direction m_rule;
};
