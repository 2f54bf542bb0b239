/*
 * Keeps one process-wide table of maker functions and answers requests for faces and wrappers by
 * calling the maker registered for them. Registration has to come before the request it should
 * serve, since a request that finds no maker is answered at once with null or E_NOINTERFACE and is
 * not remembered.
 */
#include "ElementFaces.h"

#include <map>

#include "CPrElem.h"

namespace {

struct Makers {
    std::map<const CRuntimeClass*, ElementFaces::OwnedFaceMaker> owned;
    ElementFaces::SegmentWrapperMaker segment = nullptr;
    ElementFaces::KnotWrapperMaker knot = nullptr;
};

// Filled by static registrars of the com libraries, which may run before any static of this
// file: the table is built on first use.
Makers& GetMakers()
{
    static Makers makers;
    return makers;
}

}  // namespace

void ElementFaces::RegisterOwnedFace(const CRuntimeClass* elementClass, OwnedFaceMaker maker)
{
    // Registering a class again replaces its earlier maker. A null class is dropped, because the
    // search in MakeOwnedFace stops at null and could not reach such an entry.
    if (elementClass != nullptr) GetMakers().owned[elementClass] = maker;
}

void ElementFaces::RegisterWrappers(SegmentWrapperMaker segmentMaker, KnotWrapperMaker knotMaker)
{
    GetMakers().segment = segmentMaker;
    GetMakers().knot = knotMaker;
}

OwnedElementFace* ElementFaces::MakeOwnedFace(CPrElem& owner)
{
    const auto& owned = GetMakers().owned;
    for (const CRuntimeClass* cls = owner.GetRuntimeClass(); cls != nullptr; cls = cls->m_pBaseClass) {
        const auto found = owned.find(cls);
        // An entry with a null maker does not end the walk, which goes on to the base class. A
        // maker that returns null does end it, and its null is the answer.
        if (found != owned.end() && found->second != nullptr) return found->second(owner);
    }
    return nullptr;
}

HRESULT ElementFaces::WrapSegment(CAxiLine* segment, IElement** out)
{
    if (out == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *out = nullptr;
    const SegmentWrapperMaker maker = GetMakers().segment;
    return maker != nullptr ? maker(segment, out) : E_NOINTERFACE;
}

HRESULT ElementFaces::WrapKnot(CAxiPointBase* knot, IElement** out)
{
    if (out == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *out = nullptr;
    const KnotWrapperMaker maker = GetMakers().knot;
    return maker != nullptr ? maker(knot, out) : E_NOINTERFACE;
}
