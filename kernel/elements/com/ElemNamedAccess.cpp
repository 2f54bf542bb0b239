/*
 * Hands short texts out in either string convention, matches the one name of a single-parameter
 * element, and answers QueryInterface for objects with a single face.
 */
#include "ElemNamedAccess.h"

#include <cstring>

HRESULT ReturnElemText(const char* text, COM_STRING_OUT out)
{
#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
    return ReturnString(text, out);
#else
    if (out == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    const char* source = text != nullptr ? text : "";
    // Ten characters fit whole; an eleventh is dropped, since the last byte is kept for the NUL.
    const std::size_t length = strnlen(source, kElemTextBufferSize - 1);
    std::memcpy(out, source, length);
    out[length] = '\0';
    return S_OK;
#endif
}

HRESULT MatchSingleParamName(const char* name, const char* expected, int* plId)
{
    if (name == nullptr || plId == nullptr || std::strcmp(name, expected) != 0) return DISP_E_PARAMNOTOPTIONAL;
    *plId = 0;
    return S_OK;
}

HRESULT QueryElementFace(IElement* face, REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_IElement || riid == IID_IUnknown) {
        *ppvObject = face;
        // The caller owns this reference and must release it.
        face->AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}
