#pragma once
// The registry entries of an in-process server: its control classes, property pages and type
// library, written below HKEY_CLASSES_ROOT as the platform's control framework writes them.
// A module names itself by its file path (what InprocServer32 holds).
#include <string>
#include <utility>
#include <vector>

#include "AfxTypes.h"
#include "Guid.h"

constexpr UINT afxRegInsertable = 0x0001;
constexpr UINT afxRegApartmentThreading = 0x0002;

struct ControlClassRegistration {
    std::string modulePath;
    CLSID clsid{};
    std::string progId;
    std::string typeName;       // the user type name
    UINT toolboxBitmapId = 0;
    UINT flags = 0;             // afxReg...
    DWORD miscStatus = 0;
    GUID libid{};
    WORD verMajor = 1;
    WORD verMinor = 0;
};

// The class key (type name, server, program identifier, control and insertable marks, toolbox
// bitmap, misc status, type library and version) and the program-identifier key.
BOOL AfxOleRegisterControlClass(const ControlClassRegistration& reg);
// Removes the class key and the program-identifier key; keys already gone count as removed.
BOOL AfxOleUnregisterClass(REFCLSID clsid, const char* progId);

// A property page may be served by several modules (both builds of the control carry the same
// pages). Each registration lists its module below the page's key, and the server is the last
// module registered. Unregistering takes the module off the list; the page's key goes only
// with the last module, and a page whose server was the departing module is handed to one
// that remains.
BOOL AfxOleRegisterPropertyPageClass(const std::string& modulePath, REFCLSID clsid, const std::string& typeName,
                                     UINT flags);
BOOL AfxOleUnregisterPropertyPageClass(const std::string& modulePath, REFCLSID clsid);

struct TypeLibRegistration {
    std::string modulePath;
    GUID libid{};
    std::string name;           // the library's word, e.g. "BrenvixNet"
    WORD verMajor = 1;
    WORD verMinor = 0;
    // The library's own dispatch interfaces, registered with it: identifier and name.
    std::vector<std::pair<IID, std::string>> interfaces;
};

// HKEY_CLASSES_ROOT\TypeLib\{libid}\<major>.<minor> (name, the module as the library's file for
// the neutral locale, flags, help folder) and Interface\{iid} for each interface listed.
BOOL AfxOleRegisterTypeLib(const TypeLibRegistration& reg);
// Removes that version of the library (and the library key when no version is left) and the
// interfaces listed.
BOOL AfxOleUnregisterTypeLib(const TypeLibRegistration& reg);

// The registry's text of a library or class version, e.g. "1.0".
std::string FormatVersion(WORD major, WORD minor);
