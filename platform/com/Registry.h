#pragma once
// The registry calls of the Win32 vocabulary, over text hives (see RegistryHive.h). Keys and
// values keep the spelling they were created with and are found whatever the case. Every call
// reads the hive file afresh and every change writes it back whole, so two modules of one
// process, or two processes, see each other's entries at once.
#include <cstdint>
#include <string>
#include <vector>

#include "AfxTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;
using PHKEY = HKEY*;

// The predefined roots. Each is one hive file.
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

// Result codes: plain Win32 error numbers, not HRESULTs.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_BADDB = 1009;           // the hive file exists but cannot be read
constexpr LONG ERROR_CANTWRITE = 1013;       // the hive file cannot be written

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens or creates subKey (with every missing key on its way) below key. The security
// attributes and class are accepted and ignored. A key's name is printable: ERROR_INVALID_PARAMETER,
// with nothing created, when subKey holds a control character.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                    REGSAM access, void* security, PHKEY result, DWORD* disposition);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Writes a value (null or empty name: the key's default value). REG_SZ data is taken up to its
// first NUL. A key opened without KEY_SET_VALUE refuses with ERROR_ACCESS_DENIED.
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// Reads a value. With null data only the type and size are given. A buffer too small gives
// ERROR_MORE_DATA and the size needed. REG_SZ sizes count the terminating NUL.
LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegDeleteValue(HKEY key, LPCSTR name);
// Deletes a key that has no subkeys, as the platform does.
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
// Deletes a key with everything below it (subKey null or empty: everything below key, and key
// itself stays).
LONG RegDeleteTree(HKEY key, LPCSTR subKey);
// The name of the index-th direct subkey, in the hive's order; ERROR_NO_MORE_ITEMS past the end.
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameSize);
LONG RegCloseKey(HKEY key);

// Not of the Win32 vocabulary: a key's whole contents at once, for settings that only make sense
// together. subKey (below key, with everything under it) is replaced by a key that holds exactly
// these text values, in this order; with no values it is removed. The hive is written once, so
// another reader or writer meets either the old key or the whole new one, never a part.
struct RegistryTextValue {
    std::string name;
    std::string text;
};
LONG RegReplaceKeyTexts(HKEY key, LPCSTR subKey, const std::vector<RegistryTextValue>& texts);

// Short forms for the registration code: the default value of subKey below key as text.
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size);
