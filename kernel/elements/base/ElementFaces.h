#pragma once
// The link between the elements and their string-typed COM face. IElement hands out strings
// in the convention of the library it is compiled into, so only the com libraries (built once
// per convention) implement it; this library holds the makers they register when the program
// starts. A program linked without a com library has no makers and its elements answer
// E_NOINTERFACE for IElement.
//
// Two kinds of face:
// - owned faces: the embedded-style IElement part of a profile element. The element creates
//   it on first request, keeps it for its life and deletes it; the face's AddRef and Release
//   count the element's references and its IUnknown route is the element's.
// - wrappers: a new reference-counted IElement object over an axial segment or knot point of
//   a profile, handed to the host with one reference. The wrapper holds its element weakly.
#include "Guid.h"
#include "HResult.h"

struct CRuntimeClass;
struct IElement;
class CAxiLine;
class CAxiPointBase;
class CPrElem;

// IElement's identifier for code of this library, which must not see the string-typed
// declaration (com/IElement.h); the com library checks that the two agree.
inline constexpr GUID kElementFaceIid = GuidLiteral("{39C6B29E-EC14-4B88-AA47-F46E3D5D2B1A}");

// The owned IElement part of an element. Its destructor is virtual so that the element, which
// sees only this base, can delete the face the com library made.
class OwnedElementFace {
public:
    OwnedElementFace() = default;
    virtual ~OwnedElementFace() = default;
    OwnedElementFace(const OwnedElementFace&) = delete;
    OwnedElementFace& operator=(const OwnedElementFace&) = delete;

    virtual IElement* GetInterface() = 0;
};

class ElementFaces {
public:
    // A new face for owner; null when owner is not of the class the maker serves.
    using OwnedFaceMaker = OwnedElementFace* (*)(CPrElem& owner);
    // A new wrapper's IElement with one reference into *out; S_OK or an error code.
    using SegmentWrapperMaker = HRESULT (*)(CAxiLine* segment, IElement** out);
    using KnotWrapperMaker = HRESULT (*)(CAxiPointBase* knot, IElement** out);

    // The maker serves objects of elementClass and of classes derived from it; the nearest
    // registered class wins.
    static void RegisterOwnedFace(const CRuntimeClass* elementClass, OwnedFaceMaker maker);
    static void RegisterWrappers(SegmentWrapperMaker segmentMaker, KnotWrapperMaker knotMaker);

    // Null when no maker serves owner's class.
    static OwnedElementFace* MakeOwnedFace(CPrElem& owner);
    // E_NOINTERFACE (out cleared) when no wrapper maker is registered.
    static HRESULT WrapSegment(CAxiLine* segment, IElement** out);
    static HRESULT WrapKnot(CAxiPointBase* knot, IElement** out);
};
