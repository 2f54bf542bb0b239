/*
 * Turns registration records into registry keys and values below HKEY_CLASSES_ROOT and takes them
 * out again. Registration chains its writes, so the first failure ends the work and gives FALSE,
 * while entries already written stay. Removal goes through DeleteTree, which counts a key that is
 * not there as removed, so it can be repeated. Property pages are the shared case: the list of
 * modules below the page's Servers key decides whether unregistering drops the class key, leaves
 * it or names another server.
 */
#include "OleRegistration.h"

#include <cstring>
#include <vector>

#include "Registry.h"

namespace {

constexpr const char* kServersKey = "Servers";

// Creates the key at path when it is missing, then writes one REG_SZ value. A null name means the
// key's default value, which is how SetDefault uses it.
bool SetText(const std::string& path, const char* name, const std::string& text)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The size counts the closing NUL, so "1.0" is passed as 4 bytes.
    const LONG rc = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                  static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool SetDefault(const std::string& path, const std::string& text) { return SetText(path, nullptr, text); }

// The text of a value; empty when there is none.
std::string ReadText(const std::string& path, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    // A value that needs more than 4096 bytes with its NUL fails the query and reads as empty, the
    // same as a missing one.
    char buffer[4096] = {};
    DWORD size = sizeof buffer;
    const LONG rc = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(buffer) : std::string();
}

// The path must not be empty: RegDeleteTree takes an empty subkey as the key itself and would
// remove everything below HKEY_CLASSES_ROOT.
bool DeleteTree(const std::string& path)
{
    const LONG rc = RegDeleteTree(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool KeyExists(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + FormatGuid(clsid); }

bool RegisterServer(const std::string& classKey, const std::string& modulePath, UINT flags)
{
    // The threading model is a named value of InprocServer32 beside the default value that holds
    // the module path, so it is written only after the key has been made.
    const std::string server = classKey + "\\InprocServer32";
    bool ok = SetDefault(server, modulePath);
    if (ok && (flags & afxRegApartmentThreading) != 0) ok = SetText(server, "ThreadingModel", "Apartment");
    return ok;
}

// The module paths listed below a page's key, in the hive's order.
std::vector<std::string> PageServers(const std::string& classKey)
{
    std::vector<std::string> servers;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, (classKey + "\\" + kServersKey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return servers;
    }
    char name[4096];
    // The index counts up until the call reports something other than success, normally the end of
    // the list. What comes back are key names in the form ServerEntry gives them; the module path
    // as registered is the default value of each entry.
    for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) servers.emplace_back(name);
    RegCloseKey(key);
    return servers;
}

// A module path as a key name: the registry separates keys by "\", which a path may hold.
std::string ServerEntry(const std::string& modulePath)
{
    std::string entry = modulePath;
    for (char& c : entry) {
        // For example, "a\b.so" becomes "a/b.so" and stays one key instead of becoming b.so below
        // a.
        if (c == '\\') c = '/';
    }
    return entry;
}

}  // namespace

std::string FormatVersion(WORD major, WORD minor) { return std::to_string(major) + "." + std::to_string(minor); }

BOOL AfxOleRegisterControlClass(const ControlClassRegistration& reg)
{
    const std::string key = ClassKey(reg.clsid);
    const bool insertable = (reg.flags & afxRegInsertable) != 0;
    // The chain stops at the first write that fails. The class key refers to the program
    // identifier through ProgID, and the program identifier's key refers back through CLSID, so
    // either can be found from the other.
    bool ok = SetDefault(key, reg.typeName) && RegisterServer(key, reg.modulePath, reg.flags) &&
              SetDefault(key + "\\ProgID", reg.progId) && SetDefault(key + "\\Control", "") &&
              SetDefault(key + "\\ToolboxBitmap32", reg.modulePath + ", " + std::to_string(reg.toolboxBitmapId)) &&
              SetDefault(key + "\\MiscStatus", "0") &&
              SetDefault(key + "\\MiscStatus\\1", std::to_string(reg.miscStatus)) &&
              SetDefault(key + "\\TypeLib", FormatGuid(reg.libid)) &&
              SetDefault(key + "\\Version", FormatVersion(reg.verMajor, reg.verMinor)) &&
              SetDefault(reg.progId, reg.typeName) && SetDefault(reg.progId + "\\CLSID", FormatGuid(reg.clsid));
    if (ok && insertable) ok = SetDefault(key + "\\Insertable", "") && SetDefault(reg.progId + "\\Insertable", "");
    return ok ? TRUE : FALSE;
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, const char* progId)
{
    bool ok = DeleteTree(ClassKey(clsid));
    // An empty program identifier has to be skipped, because DeleteTree would clear the whole root
    // for it. DeleteTree stands before "&& ok" so that this key is removed even when the class key
    // could not be.
    if (progId != nullptr && *progId != '\0') ok = DeleteTree(progId) && ok;
    return ok ? TRUE : FALSE;
}

BOOL AfxOleRegisterPropertyPageClass(const std::string& modulePath, REFCLSID clsid, const std::string& typeName,
                                     UINT flags)
{
    const std::string key = ClassKey(clsid);
    // The entry's name has its separators changed, so the unchanged path is stored as its default
    // value; unregistering reads it from there when it picks a new server.
    const bool ok = SetDefault(key, typeName) && RegisterServer(key, modulePath, flags) &&
                    SetDefault(key + "\\" + kServersKey + "\\" + ServerEntry(modulePath), modulePath);
    return ok ? TRUE : FALSE;
}

BOOL AfxOleUnregisterPropertyPageClass(const std::string& modulePath, REFCLSID clsid)
{
    const std::string key = ClassKey(clsid);
    if (!KeyExists(key)) return TRUE;
    // Only this module's entry goes here. A module that was not listed passes as well, since a
    // missing key counts as removed.
    if (!DeleteTree(key + "\\" + kServersKey + "\\" + ServerEntry(modulePath))) return FALSE;
    const std::vector<std::string> remaining = PageServers(key);
    // A page key without a readable Servers list also counts as having no modules left, and is
    // deleted whole.
    if (remaining.empty()) return DeleteTree(key) ? TRUE : FALSE;
    const std::string server = ReadText(key + "\\InprocServer32", nullptr);
    if (server != modulePath) return TRUE;
    // The first remaining entry takes over. Its default value is read rather than its name,
    // because the name may hold "/" where the path has "\".
    const std::string successor = ReadText(key + "\\" + kServersKey + "\\" + remaining.front(), nullptr);
    return SetDefault(key + "\\InprocServer32", successor) ? TRUE : FALSE;
}

BOOL AfxOleRegisterTypeLib(const TypeLibRegistration& reg)
{
    const std::string lib = FormatGuid(reg.libid);
    const std::string key = "TypeLib\\" + lib + "\\" + FormatVersion(reg.verMajor, reg.verMinor);
    // Keeps the closing slash: "/opt/x/y.so" gives "/opt/x/". Without a slash, npos + 1 wraps to 0
    // and the folder is empty.
    std::string folder = reg.modulePath.substr(0, reg.modulePath.find_last_of('/') + 1);
    bool ok = SetDefault(key, reg.name + " " + FormatVersion(reg.verMajor, reg.verMinor) + " Type Library") &&
              SetDefault(key + "\\0\\linux", reg.modulePath) && SetDefault(key + "\\FLAGS", "0") &&
              SetDefault(key + "\\HELPDIR", folder);
    for (const auto& [iid, name] : reg.interfaces) {
        if (!ok) break;
        const std::string itf = "Interface\\" + FormatGuid(iid);
        ok = SetDefault(itf, name) && SetDefault(itf + "\\TypeLib", lib) &&
             SetText(itf + "\\TypeLib", "Version", FormatVersion(reg.verMajor, reg.verMinor));
    }
    return ok ? TRUE : FALSE;
}

BOOL AfxOleUnregisterTypeLib(const TypeLibRegistration& reg)
{
    const std::string lib = "TypeLib\\" + FormatGuid(reg.libid);
    // Only the given version goes first; other versions of the library have keys beside it.
    bool ok = DeleteTree(lib + "\\" + FormatVersion(reg.verMajor, reg.verMinor));
    HKEY key = nullptr;
    if (ok && RegOpenKeyEx(HKEY_CLASSES_ROOT, lib.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        char name[64];
        // Only ERROR_NO_MORE_ITEMS proves that no version is left. A name too long for the buffer
        // gives another code, so the library key is kept.
        const bool empty = RegEnumKey(key, 0, name, sizeof name) == ERROR_NO_MORE_ITEMS;
        RegCloseKey(key);
        if (empty) ok = DeleteTree(lib);
    }
    // The deletion comes before "&& ok", so every listed interface is tried even after a failure,
    // and the failure still shows in the result.
    for (const auto& entry : reg.interfaces) ok = DeleteTree("Interface\\" + FormatGuid(entry.first)) && ok;
    return ok ? TRUE : FALSE;
}
