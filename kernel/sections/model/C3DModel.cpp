// The viewer's model: the update that leaves no section current, the solidity of its flat
// sections, and the second COM entry that leads on to the current section.
#include "C3DModel.h"

#include "ComGuard.h"
#include "Section2D.h"

IMPLEMENT_SERIAL(C3DModel, CModel, VERSIONABLE_SCHEMA | 19)

void C3DModel::Update(bool force)
{
    CModel::Update(force);
    SetCurrentSection(nullptr);
}

bool C3DModel::IsSolid()
{
    for (int i = 0; i < GetSectionCount(); ++i) {
        auto* section = dynamic_cast<Section2D*>(GetSection(i));
        if (section != nullptr && !section->IsClosedSolid()) return false;
    }
    return true;
}

Section2D* C3DModel::GetSection2D(int index) const { return dynamic_cast<Section2D*>(GetSection(index)); }

HRESULT C3DModel::UnknownFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (m_model.CModel::QueryInterface(riid, ppv) == S_OK) return S_OK;
        CSection* current = m_model.GetCurrentSection();
        if (m_model.GetSectionCount() > 0 && current != nullptr) return current->QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}
