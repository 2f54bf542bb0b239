#pragma once
// Reads string results of the element COM faces in whichever convention the test program was
// built with, so one test source serves both builds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ElemNamedAccess.h"
#include "TextConversion.h"

namespace com_test {

struct TextResult {
    HRESULT hr;
    std::string text;
};

// Calls method(out) with a fresh out-parameter and converts what came back.
template <class Method>
TextResult CallText(Method method)
{
#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
    BSTR out = nullptr;
    const HRESULT hr = method(&out);
    std::string text = out != nullptr ? StringFromBstr(out) : std::string();
    SysFreeString(out);
    return {hr, text};
#else
    // The guard bytes after the documented size catch any overrun.
    char buffer[kElemTextBufferSize + 5];
    std::memset(buffer, '#', sizeof buffer);
    const HRESULT hr = method(buffer);
    for (std::size_t i = kElemTextBufferSize; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#');
    return {hr, hr == S_OK ? std::string(buffer) : std::string()};
#endif
}

template <class Face>
TextResult ParamName(Face* face, int index)
{
    return CallText([&](COM_STRING_OUT out) { return face->GetParamName(index, out); });
}

template <class Face>
TextResult ClassName(Face* face)
{
    return CallText([&](COM_STRING_OUT out) { return face->GetElemClassName(out); });
}

// A wrapper's IElement face after the creator's QueryInterface, as a host receives it.
template <class Wrapper, class Element>
IElement* Wrap(Element* element)
{
    auto* wrapper = new Wrapper(element);
    void* face = nullptr;
    EXPECT_EQ(wrapper->QueryInterface(IID_IElement, &face), S_OK);
    return static_cast<IElement*>(face);
}

}  // namespace com_test
