#pragma once
// The named-parameter forms shared by every IElement implementation: the name is turned into
// an index by the object's own GetParamId, and the indexed method does the rest.
#include "IElement.h"

// Longest text an element hands out into a caller buffer: ten characters and the NUL.
inline constexpr int kElemTextBufferSize = 11;

template <class Object>
HRESULT GetNamedParamOf(Object& object, const char* name, double* pd)
{
    if (name == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    int index = 0;
    if (object.GetParamId(name, &index) != S_OK) return DISP_E_UNKNOWNNAME;
    return object.GetParam(index, pd);
}

template <class Object>
HRESULT SetNamedParamOf(Object& object, const char* name, double d)
{
    if (name == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    int index = 0;
    if (object.GetParamId(name, &index) != S_OK) return DISP_E_UNKNOWNNAME;
    return object.SetParam(index, d);
}

// A fixed text as a string result. In the caller-buffer convention the buffer carries no
// length, so the copy never exceeds the documented kElemTextBufferSize bytes: a longer text
// is cut there rather than written past the buffer.
HRESULT ReturnElemText(const char* text, COM_STRING_OUT out);

// QueryInterface of an object whose only face is IElement: IElement and IUnknown lead to it.
HRESULT QueryElementFace(IElement* face, REFIID riid, void** ppvObject);

// Exactly `name` (case-sensitive, byte by byte): index 0 into plId.
HRESULT MatchSingleParamName(const char* name, const char* expected, int* plId);
