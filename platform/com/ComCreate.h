#pragma once
// Creating objects of in-process servers. A class is found in the registry stand-in under
// HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 (the server's file), the file is loaded with
// dlopen and its exported DllGetClassObject hands out the class factory. A loaded server stays
// loaded until CoFreeUnusedLibraries finds that its DllCanUnloadNow allows it to go.
#include "Bstr.h"
#include "Guid.h"
#include "HResult.h"
#include "IUnknown.h"
#include "TypeInfo.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

constexpr HRESULT REGDB_E_CLASSNOTREG = com_detail::FromBits(0x80040154u);
constexpr HRESULT CO_E_CLASSSTRING = com_detail::FromBits(0x800401F3u);
constexpr HRESULT CO_E_ERRORINDLL = com_detail::FromBits(0x800401F9u);
constexpr HRESULT CO_E_DLLNOTFOUND = com_detail::FromBits(0x8007007Eu);

// HKEY_CLASSES_ROOT\<progId>\CLSID. CO_E_CLASSSTRING when the program identifier is not
// registered or its class identifier is not one.
HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid);
HRESULT CLSIDFromProgID(const char* progId, CLSID* clsid);
// The text form of an identifier ("{...}") or a program identifier.
HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid);

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);
// Unloads every loaded server whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();
// How many servers are loaded now.
int CoLoadedLibraryCount();

// A server carries its type library as an export of this name and type, which hands out a new
// reference to the library (E_POINTER for a null out-pointer).
constexpr const char* kTypeLibExportName = "DllGetTypeLib";
using DllGetTypeLibFunc = HRESULT (*)(ITypeLib** library);

// The type library of a server file: the file is loaded as for its classes (and stays loaded
// the same way) and asked for its library. TYPE_E_CANTLOADLIBRARY when the file cannot be
// loaded or carries no library. Loading runs the file's code: dlopen runs its initialisers and
// the export runs in this process with its rights, so the file must be one trusted as much as a
// server created by CoCreateInstance; a type library is never only read from a file here.
HRESULT LoadTypeLib(const OLECHAR* file, ITypeLib** library);
// The library registered under HKEY_CLASSES_ROOT\TypeLib\{libid}\<major>.<minor>: the file of
// the locale's entry (its number in hexadecimal), else of the neutral entry (0).
// TYPE_E_LIBNOTREGISTERED when that version has neither; no other version stands in for it.
HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID locale, ITypeLib** library);
