#pragma once
// A model as a host scripts it: its sections, saving it and rebuilding its surfaces. The slots
// follow IUnknown's in this order. No method hands out a string, so both control builds share it.
#include "IUnknown.h"

struct ISection;

DEFINE_COM_GUID(IID_IModel, "{6B0C8DF3-2B3E-47BC-B0C3-A882A7C033E7}");
// The one section interface of the type library; the section kinds answer it.
DEFINE_COM_GUID(kModelSectionIid, "{A66D0B80-9A5A-4FCE-835F-F3E0619DE947}");

struct IModel : IUnknown {
    virtual HRESULT GetSectionCount(int* pnCount) = 0;
    // Writes the model file; a file that could not be written is HR_CHANGE_REFUSED.
    virtual HRESULT Save(char* szFilePath) = 0;
    virtual HRESULT GetSection(int index, ISection** ppISection) = 0;
    virtual HRESULT UpdateSurface() = 0;

protected:
    ~IModel() = default;
};
