// The model as a COM object: its identity and reference count, and the IModel face.
#include "AnswerOwnInterface.h"
#include "CModel.h"
#include "CSection.h"
#include "ComGuard.h"

HRESULT CModel::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerHeldInterface(static_cast<IModel*>(&m_modelFace), m_count.Holder(), IID_IModel, riid, ppv);
}

ULONG CModel::AddRef() { return m_count.Add(); }

ULONG CModel::Release()
{
    bool last = false;
    const ULONG left = m_count.Drop(last);
    if (last) delete this;
    return left;
}

// ---- IModel -----------------------------------------------------------------------------------

HRESULT CModel::ModelFace::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<IModel*>(this), m_model, IID_IModel, riid, ppv);
}

HRESULT CModel::ModelFace::GetSectionCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_model.GetSectionCount();
        return S_OK;
    });
}

// The user has seen the reason in a message box; the host learns only that the file was not
// written.
HRESULT CModel::ModelFace::Save(char* szFilePath)
{
    return ComGuard([&] {
        if (szFilePath == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return m_model.SerializeFile(CString(szFilePath), true) ? S_OK : HR_CHANGE_REFUSED;
    });
}

HRESULT CModel::ModelFace::GetSection(int index, ISection** ppISection)
{
    return ComGuard([&] {
        if (index < 0 || index >= m_model.GetSectionCount()) return DISP_E_BADINDEX;
        if (ppISection == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return m_model.GetSection(index)->QueryInterface(kModelSectionIid, reinterpret_cast<void**>(ppISection));
    });
}

HRESULT CModel::ModelFace::UpdateSurface()
{
    return ComGuard([&] { return m_model.UpdateSurface() ? S_OK : HR_CHANGE_REFUSED; });
}
