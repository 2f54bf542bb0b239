// The profile point as a COM object: its reference count, the object's interface routing and
// the IElementComp part. The string-typed IElement part is made by the com library.
#include <cstring>

#include "CPrPoint.h"
#include "ComGuard.h"
#include "ElementFaces.h"

namespace {

constexpr std::size_t kComponentNameLength = 10;
constexpr std::size_t kComponentDigit = 9;  // the name's tenth character tells the component

}  // namespace

// A detached point answers as a live one: it is alive, and its methods refuse.
HRESULT CPrPoint::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *ppv = nullptr;
        if (riid == kElementFaceIid || riid == IID_IUnknown) {
            *ppv = GetElementInterface();
            // Without a com library the object's identity is its IElementComp part.
            if (*ppv == nullptr && riid == IID_IUnknown) *ppv = static_cast<IElementComp*>(&m_compFace);
        } else if (riid == IID_IElementComp) {
            *ppv = static_cast<IElementComp*>(&m_compFace);
        }
        if (*ppv == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    });
}

ULONG CPrPoint::AddRef() { return static_cast<ULONG>(++m_refCount); }

ULONG CPrPoint::Release()
{
    const LONG count = --m_refCount;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

IElement* CPrPoint::GetElementInterface()
{
    if (!m_elementFace) m_elementFace.reset(ElementFaces::MakeOwnedFace(*this));
    return m_elementFace ? m_elementFace->GetInterface() : nullptr;
}

CString CPrPoint::GetComponentName(int index) const
{
    char name[kComponentNameSize];
    std::memcpy(name, m_componentName, sizeof name);
    if (index == 1) name[kComponentDigit] = '1';
    return CString(name);
}

HRESULT CPrPoint::GetParamId(const char* name, int* id) const
{
    if (name == nullptr || id == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    if (std::strlen(name) != kComponentNameLength) return DISP_E_PARAMNOTOPTIONAL;
    if (std::strncmp(name, m_componentName, kComponentDigit) != 0) return DISP_E_PARAMNOTOPTIONAL;
    const char digit = name[kComponentDigit];
    if (digit != '0' && digit != '1') return DISP_E_PARAMNOTOPTIONAL;
    *id = digit - '0';
    return S_OK;
}

double CPrPoint::CrossPosition() const { return GetAxis() != nullptr ? GetAxis()->GetCrossPosition() : 0.0; }

double CPrPoint::GetComponentValue(int index) const { return GetProfile(index).GetValue(CrossPosition()); }

int CPrPoint::SetComponentValue(int index, double value) { return SetCoordinateAt(index, CrossPosition(), value); }

HRESULT CPrPoint::GetParamComponent(int index, IStrip** ppIStrip)
{
    if (IsDetached()) return ERROR_INTERNAL_ERROR;
    if (index != 0 && index != 1) return DISP_E_BADINDEX;
    return GetProfile(index).QueryInterface(IID_IStrip, reinterpret_cast<void**>(ppIStrip));
}
