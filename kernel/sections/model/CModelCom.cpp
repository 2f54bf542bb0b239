// The model as a COM object: its identity and reference count, and the IModel face.
#include "AnswerOwnInterface.h"
#include "CModel.h"
#include "CSection.h"
#include "ComGuard.h"

HRESULT CModel::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (!IsEqualIID(riid, IID_IModel) && !IsEqualIID(riid, IID_IUnknown)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        if (m_pOwner != nullptr && IsEqualIID(riid, IID_IUnknown)) return m_pOwner->QueryInterface(riid, ppv);
        *ppv = static_cast<IModel*>(&m_modelFace);
        AddRef();
        return S_OK;
    });
}

ULONG CModel::AddRef()
{
    if (m_pOwner != nullptr) return m_pOwner->AddRef();
    return static_cast<ULONG>(++m_refCount);
}

// The owner's release may delete the owner and the model in it: nothing of the model is touched
// after.
ULONG CModel::Release()
{
    if (m_pOwner != nullptr) return m_pOwner->Release();
    const LONG count = --m_refCount;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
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
