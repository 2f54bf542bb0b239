#pragma once
// The link between the symmetries and their string-typed COM face. ISymmetry hands out its type
// string in the convention of the library it is compiled into, so only the com libraries (built
// once per convention) implement it; this library holds the makers they register when the
// program starts. A program linked without a com library has no makers, and its symmetries
// answer E_NOINTERFACE for ISymmetry while their location and axis tables still work.
//
// The face is owned by its symmetry: made on the first request, kept for the symmetry's life
// and deleted with it. Its AddRef and Release count the symmetry's references and its IUnknown
// route is the symmetry's.
#include "Guid.h"

struct CRuntimeClass;
struct ISymmetry;
class Symmetry;

// The identifiers for code of this library, which must not see the string-typed declarations
// (com/ISymmetry.h); the com library checks that they agree.
inline constexpr GUID kSymmetryFaceIid = GuidLiteral("{DD7170B9-4740-47CA-AC55-E3BEA13A48F4}");
inline constexpr GUID kAxialSymmetryFaceIid = GuidLiteral("{C193FCE2-0826-43DD-931B-9AD33E36259B}");

// The owned ISymmetry part of a symmetry. Its destructor is virtual so that the symmetry, which
// sees only this base, can delete the face the com library made.
class OwnedSymmetryFace {
public:
    OwnedSymmetryFace() = default;
    virtual ~OwnedSymmetryFace() = default;
    OwnedSymmetryFace(const OwnedSymmetryFace&) = delete;
    OwnedSymmetryFace& operator=(const OwnedSymmetryFace&) = delete;

    virtual ISymmetry* GetInterface() = 0;
};

class SymmetryFaces {
public:
    // A new face for owner; null when owner is not of the class the maker serves.
    using FaceMaker = OwnedSymmetryFace* (*)(Symmetry& owner);

    // The maker serves objects of symmetryClass and of classes derived from it; the nearest
    // registered class wins.
    static void RegisterFace(const CRuntimeClass* symmetryClass, FaceMaker maker);
    // Null when no maker serves owner's class.
    static OwnedSymmetryFace* MakeFace(Symmetry& owner);
};
