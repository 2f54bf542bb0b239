#pragma once
// The ISection part of a section, in the string convention of this library. Owned by the
// section (SectionFaceSlot); references and identity are the section's. One class serves every
// kind: the swept section and the surface of revolution differ only in the type string.
#include "ISection.h"
#include "SectionFaces.h"

class Section2D;

class SectionFace final : public OwnedSectionFace, public ISection {
public:
    // typeName is the kind's type string, a literal that outlives the face.
    SectionFace(Section2D& owner, const char* typeName) : m_owner(owner), m_typeName(typeName) {}

    ISection* GetInterface() override { return this; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetSectionType(COM_STRING_OUT type) override;
    HRESULT GetName(COM_STRING_OUT name) override;
    HRESULT SetName(LPSTR szName) override;
    HRESULT GetGeomResolution(int* pnRes) override;
    HRESULT SetGeomResolution(int nMinSimplexPerDim) override;
    HRESULT GetChildCount(int* pnCount) override;
    HRESULT GetChild(int index, ISection** ppISection) override;
    HRESULT GetVisibleFlag(BOOL* pbVisible) override;
    HRESULT SetVisible(BOOL bVisible) override;

private:
    Section2D& m_owner;
    const char* m_typeName;
};
