/*
 * Offers the platform's registry calls on top of hives that are loaded and saved whole. A call
 * resolves its handle to a root name and a path, loads that root's hive, works on it in memory
 * and, if it changed something, saves it before reporting success. Handles hold names and access
 * rights, not pointers into a hive, so a key deleted after it was opened shows up as
 * ERROR_FILE_NOT_FOUND on later use. Handles from RegCreateKeyEx and RegOpenKeyEx are heap objects
 * that the caller gives back through RegCloseKey.
 */
#include "Registry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "RegistryHive.h"

// What an HKEY handed out by RegCreateKeyEx and RegOpenKeyEx points at.
struct HKEY__ {
    // The name of the predefined root, which also selects the hive to load.
    std::string root;
    // Path below the root, already normalised; empty when the handle stands for the root itself.
    std::string path;
    // The rights asked for when the handle was made; later calls through the handle are checked
    // against them.
    REGSAM access;
};

namespace {

// Predefined keys are recognised by comparing the handle's value. This test has to come before a
// handle is dereferenced or deleted, since these handles are not objects made here.
const char* PredefinedRootName(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    return nullptr;
}

// The root and full path of subKey below key; false for a null key.
bool Resolve(HKEY key, LPCSTR subKey, std::string& root, std::string& path, REGSAM& access)
{
    if (key == nullptr) return false;
    // A null subKey means the key itself, the same as an empty one.
    const std::string below = NormaliseKeyPath(subKey != nullptr ? subKey : "");
    if (const char* name = PredefinedRootName(key)) {
        root = name;
        path = below;
        access = KEY_ALL_ACCESS;
        return true;
    }
    root = key->root;
    // A handle on "CLSID" with the subkey "A\Control" gives "CLSID\A\Control". The empty cases are
    // kept apart so that no path starts or ends with a separator.
    path = below.empty() ? key->path : (key->path.empty() ? below : key->path + "\\" + below);
    access = key->access;
    return true;
}

// Either right is enough here; RegSetValueEx and RegDeleteValue ask for KEY_SET_VALUE itself.
bool CanWrite(REGSAM access) { return (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0; }

LONG Save(const RegistryHive& hive) { return SaveRegistryHive(hive) ? ERROR_SUCCESS : ERROR_CANTWRITE; }

// Puts the value into the key, over one of the same name in any case. A text ends at its first
// NUL, as the platform stores it.
void StoreValue(RegistryKey& key, RegistryValue value)
{
    if (value.type == REG_SZ) {
        // The bytes "ab" with a closing NUL are stored as two bytes, and RegQueryValueEx adds the
        // NUL again. Text passed without a NUL is kept whole.
        const auto nul = std::find(value.data.begin(), value.data.end(), BYTE{0});
        value.data.erase(nul, value.data.end());
    }
    if (RegistryValue* old = key.FindValue(value.name)) {
        // The old entry keeps its place and the spelling of its name; only type and data change.
        old->type = value.type;
        old->data = std::move(value.data);
    } else {
        key.values.push_back(std::move(value));
    }
}

}  // namespace

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, void*, PHKEY result,
                    DWORD* disposition)
{
    // The result is set to null before anything else can fail, so the caller holds a handle only
    // after ERROR_SUCCESS.
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string root, path;
    REGSAM parentAccess = 0;
    if (!Resolve(key, subKey, root, path, parentAccess)) return ERROR_INVALID_HANDLE;
    if (!RegistryKeyPathIsPrintable(path)) return ERROR_INVALID_PARAMETER;
    std::optional<RegistryHive> hive = LoadRegistryHive(root);
    if (!hive) return ERROR_BADDB;
    bool created = false;
    // The root itself, with an empty path, needs no creating. Write access on the parent is
    // required only when the key is missing, so an existing key opens through a read-only handle
    // too.
    if (!path.empty() && hive->FindKey(path) == nullptr) {
        if (!CanWrite(parentAccess)) return ERROR_ACCESS_DENIED;
        hive->CreateKey(path, &created);
        // The handle is made only after the new key has been saved, so a failed save leaves the
        // caller with none.
        if (const LONG rc = Save(*hive); rc != ERROR_SUCCESS) return rc;
    }
    if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = new HKEY__{root, path, access};
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string root, path;
    REGSAM parentAccess = 0;
    if (!Resolve(key, subKey, root, path, parentAccess)) return ERROR_INVALID_HANDLE;
    std::optional<RegistryHive> hive = LoadRegistryHive(root);
    if (!hive) return ERROR_BADDB;
    if (!path.empty() && hive->FindKey(path) == nullptr) return ERROR_FILE_NOT_FOUND;
    *result = new HKEY__{root, path, access};
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    std::string root, path;
    REGSAM access = 0;
    if (!Resolve(key, nullptr, root, path, access)) return ERROR_INVALID_HANDLE;
    if ((access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
    // A root takes no values of its own here, not even a default one. Null data is accepted only
    // with size 0 and stores an empty value.
    if (path.empty() || (data == nullptr && size != 0)) return ERROR_INVALID_PARAMETER;
    std::optional<RegistryHive> hive = LoadRegistryHive(root);
    if (!hive) return ERROR_BADDB;
    RegistryKey* k = hive->FindKey(path);
    // The handle does not keep its key alive; the key may have been deleted since it was opened.
    if (k == nullptr) return ERROR_FILE_NOT_FOUND;
    RegistryValue value{name != nullptr ? name : "", type, {}};
    if (data != nullptr) value.data.assign(data, data + size);
    StoreValue(*k, std::move(value));
    return Save(*hive);
}

// Replaces a key and everything below it by the given texts with a single save, so the stored hive
// does not pass through a state with only some of them. An empty list just removes the key, and of
// two texts with the same name the later one stays.
LONG RegReplaceKeyTexts(HKEY key, LPCSTR subKey, const std::vector<RegistryTextValue>& texts)
{
    std::string root, path;
    REGSAM access = 0;
    if (!Resolve(key, subKey, root, path, access)) return ERROR_INVALID_HANDLE;
    if (!CanWrite(access)) return ERROR_ACCESS_DENIED;
    if (path.empty() || !RegistryKeyPathIsPrintable(path)) return ERROR_INVALID_PARAMETER;
    std::optional<RegistryHive> hive = LoadRegistryHive(root);
    if (!hive) return ERROR_BADDB;
    hive->DeleteTree(path);
    if (!texts.empty()) {
        RegistryKey& replaced = hive->CreateKey(path);
        for (const RegistryTextValue& t : texts) StoreValue(replaced, {t.name, REG_SZ, {t.text.begin(), t.text.end()}});
    }
    return Save(*hive);
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    std::string root, path;
    REGSAM access = 0;
    if (!Resolve(key, nullptr, root, path, access)) return ERROR_INVALID_HANDLE;
    if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
    std::optional<RegistryHive> hive = LoadRegistryHive(root);
    if (!hive) return ERROR_BADDB;
    RegistryKey* k = hive->FindKey(path);
    if (k == nullptr) return ERROR_FILE_NOT_FOUND;
    const RegistryValue* v = k->FindValue(name != nullptr ? name : "");
    if (v == nullptr) return ERROR_FILE_NOT_FOUND;
    const bool text = v->type == REG_SZ;
    // Size as the caller sees it, with the NUL that is not stored: "1.0" needs 4 bytes. A buffer
    // of 3 gets ERROR_MORE_DATA, and *size becomes 4.
    const DWORD needed = static_cast<DWORD>(v->data.size()) + (text ? 1 : 0);
    if (type != nullptr) *type = v->type;
    // Without a buffer the call only reports type and size, so a caller can ask first and allocate
    // afterwards.
    if (data == nullptr) {
        if (size != nullptr) *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (!v->data.empty()) std::memcpy(data, v->data.data(), v->data.size());
    if (text) data[v->data.size()] = 0;
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, LPCSTR name)
{
    std::string root, path;
    REGSAM access = 0;
    if (!Resolve(key, nullptr, root, path, access)) return ERROR_INVALID_HANDLE;
    if ((access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
    std::optional<RegistryHive> hive = LoadRegistryHive(root);
    if (!hive) return ERROR_BADDB;
    RegistryKey* k = hive->FindKey(path);
    if (k == nullptr) return ERROR_FILE_NOT_FOUND;
    const std::string wanted = name != nullptr ? name : "";
    // Names compare without regard to case, as they do when a value is stored. A null name picks
    // the default value, whose name is empty.
    const auto count = std::erase_if(k->values, [&](const RegistryValue& v) { return RegistryNamesEqual(v.name, wanted); });
    if (count == 0) return ERROR_FILE_NOT_FOUND;
    return Save(*hive);
}

namespace {

// Shared by RegDeleteKey and RegDeleteTree. Without tree, a subkey must be named and must have no
// subkeys of its own; with tree, everything below goes too.
LONG DeleteKey(HKEY key, LPCSTR subKey, bool tree)
{
    std::string root, path;
    REGSAM access = 0;
    if (!Resolve(key, subKey, root, path, access)) return ERROR_INVALID_HANDLE;
    const bool wholeKey = subKey == nullptr || *subKey == '\0';
    if (!tree && wholeKey) return ERROR_INVALID_PARAMETER;
    if (!CanWrite(access) && PredefinedRootName(key) == nullptr) return ERROR_ACCESS_DENIED;
    std::optional<RegistryHive> hive = LoadRegistryHive(root);
    if (!hive) return ERROR_BADDB;
    if (!path.empty() && hive->FindKey(path) == nullptr) return ERROR_FILE_NOT_FOUND;
    if (!tree && hive->HasSubkeys(path)) return ERROR_ACCESS_DENIED;
    // With no subkey named, the key's own values stay as well. For a predefined key this empties
    // the whole root, so callers that build paths must not pass an empty one by mistake.
    if (wholeKey) {
        // The key itself stays; only what lies below it goes.
        for (const std::string& child : hive->Subkeys(path)) hive->DeleteTree(path.empty() ? child : path + "\\" + child);
    } else {
        hive->DeleteTree(path);
    }
    return Save(*hive);
}

}  // namespace

LONG RegDeleteKey(HKEY key, LPCSTR subKey) { return DeleteKey(key, subKey, false); }

LONG RegDeleteTree(HKEY key, LPCSTR subKey) { return DeleteKey(key, subKey, true); }

LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameSize)
{
    std::string root, path;
    REGSAM access = 0;
    if (!Resolve(key, nullptr, root, path, access)) return ERROR_INVALID_HANDLE;
    if (name == nullptr) return ERROR_INVALID_PARAMETER;
    std::optional<RegistryHive> hive = LoadRegistryHive(root);
    if (!hive) return ERROR_BADDB;
    if (!path.empty() && hive->FindKey(path) == nullptr) return ERROR_FILE_NOT_FOUND;
    // The list is taken afresh on each call, so an index holds only while no subkey is added or
    // removed. A caller that deletes while enumerating should collect the names first.
    const std::vector<std::string> names = hive->Subkeys(path);
    if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& found = names[index];
    // The closing NUL needs room too: a name of 5 characters takes a buffer of 6. A name that does
    // not fit is not copied in part.
    if (found.size() + 1 > nameSize) return ERROR_MORE_DATA;
    std::memcpy(name, found.c_str(), found.size() + 1);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (key == nullptr) return ERROR_INVALID_HANDLE;
    // Closing a predefined key does nothing and succeeds, because there is no object to free.
    if (PredefinedRootName(key) != nullptr) return ERROR_SUCCESS;
    delete key;
    return ERROR_SUCCESS;
}

// Writes the default value of subKey, creating the key when it is missing. The size argument is
// ignored; the text's length is taken from its NUL.
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD)
{
    if (type != REG_SZ || data == nullptr) return ERROR_INVALID_PARAMETER;
    HKEY sub = nullptr;
    // KEY_WRITE includes KEY_SET_VALUE, which RegSetValueEx checks on this handle.
    LONG rc = RegCreateKeyEx(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &sub, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    rc = RegSetValueEx(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                       static_cast<DWORD>(std::strlen(data) + 1));
    RegCloseKey(sub);
    return rc;
}
