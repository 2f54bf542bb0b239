#include "SectionFaces.h"

#include "Section2D.h"

namespace {

// Set by a static registrar of a com library, which may run before any static of this file:
// the slot is made on first use.
SectionFaces::FaceMaker& GetMaker()
{
    static SectionFaces::FaceMaker maker = nullptr;
    return maker;
}

}  // namespace

void SectionFaces::RegisterFace(FaceMaker maker)
{
    GetMaker() = maker;
}

OwnedSectionFace* SectionFaces::MakeFace(Section2D& owner, const char* typeName)
{
    const FaceMaker maker = GetMaker();
    return maker != nullptr ? maker(owner, typeName) : nullptr;
}

ISection* SectionFaceSlot::Get(Section2D& owner, const char* typeName)
{
    if (m_face == nullptr) m_face.reset(SectionFaces::MakeFace(owner, typeName));
    return m_face != nullptr ? m_face->GetInterface() : nullptr;
}

HRESULT SectionFaceSlot::Answer(Section2D& owner, const char* typeName, void** ppv)
{
    ISection* face = Get(owner, typeName);
    if (face == nullptr) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = face;
    owner.AddRef();
    return S_OK;
}
