#pragma once
// One registry hive as a text file in the ".reg" export style:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CLASSES_ROOT\CLSID\{...}]
//   @="default value"
//   "Name"="text with \\ and \" escaped, and \n, \t, \r, \x01 for control characters"
//   "Count"=dword:00000001
//   "Bytes"=hex:01,02
//
// The hive files live in one root folder: $VISTREL_REGISTRY_ROOT when set (tests point it at a
// temporary folder), else $XDG_DATA_HOME/vistrel/registry, else ~/.local/share/vistrel/registry.
// A key's name is written as it is, between the brackets, so it may hold no control character
// (nor "\", the separator); the names and texts of values may hold any. Saving goes through
// WriteWholeFile, as a model's does, so a reader never sees half a file (unless the folder
// refuses a new file, when the hive the user may write is written in place: room is made first
// and the old bytes are put back when the write fails, so only a write that cannot be undone, a
// killed process or a power loss tears it), and only a text that reads back as the same hive is
// ever written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AfxTypes.h"

constexpr const char* kRegistryRootVariable = "VISTREL_REGISTRY_ROOT";

struct RegistryValue {
    std::string name;            // empty for the default value
    DWORD type = 0;
    std::vector<BYTE> data;      // REG_SZ: the text without its NUL
};

struct RegistryKey {
    std::string path;            // below the hive root, "\"-separated, as first spelled
    std::vector<RegistryValue> values;

    RegistryValue* FindValue(std::string_view name);
};

class RegistryHive {
public:
    explicit RegistryHive(std::string rootName) : m_rootName(std::move(rootName)) {}

    const std::string& RootName() const { return m_rootName; }
    // Null when the key does not exist. The empty path is the root, which always exists.
    RegistryKey* FindKey(std::string_view path);
    // Creates the key and every missing key above it; the flag tells whether it was new.
    RegistryKey& CreateKey(std::string_view path, bool* created = nullptr);
    bool HasSubkeys(std::string_view path) const;
    // Removes the key and everything below it.
    void DeleteTree(std::string_view path);
    // The names of the direct subkeys, in the hive's order.
    std::vector<std::string> Subkeys(std::string_view path) const;

    std::string Format() const;
    // Nothing when the text is not a hive.
    static std::optional<RegistryHive> Parse(std::string rootName, std::string_view text);

    // The keys in the hive's order (case-insensitive path order).
    const std::vector<RegistryKey>& Keys() const { return m_keys; }

private:
    std::string m_rootName;
    std::vector<RegistryKey> m_keys;  // sorted by folded path; the root is implied
};

// Case-insensitive comparison of key and value names (ASCII folding, as the registry does for
// the names this system uses).
bool RegistryNamesEqual(std::string_view a, std::string_view b);
// False when a key path holds a control character, which the hive file cannot spell (as on
// the original system, a key's name is printable).
bool RegistryKeyPathIsPrintable(std::string_view path);
// Separators trimmed at both ends and doubled separators collapsed.
std::string NormaliseKeyPath(std::string_view path);

// The folder of the hive files, as described above.
std::string RegistryRootFolder();
// The hive file of a root, e.g. <folder>/HKEY_CLASSES_ROOT.reg.
std::string RegistryHivePath(const std::string& rootName);
// The hive as stored: an empty hive when there is no file, nothing when the file cannot be read
// or parsed. The file is read only when it is a regular file (after its links): a named pipe, a
// device, a socket or a folder in its place is refused at once, unread and left as it is. While
// the program holds changes back (RegistryStage.h), the hive as staged.
std::optional<RegistryHive> LoadRegistryHive(const std::string& rootName);
// The hive as its file holds it, read afresh whatever is staged, as above; storedText (when
// given) receives the file's bytes, nothing when there is no file.
std::optional<RegistryHive> LoadStoredRegistryHive(const std::string& rootName,
                                                   std::optional<std::string>* storedText = nullptr);
// Writes the hive whole (WriteWholeFile); false when it could not be written, or when its text would not
// read back as the same hive (a key named with a control character), and then the file on the
// disk is left as it was, unless a write in place failed and could not be undone: the failure
// then says the hive may be damaged. While the program holds changes back, the hive goes to the
// stage instead.
bool SaveRegistryHive(const RegistryHive& hive);
// After a load or a save on this thread that failed: the hive's path and, on a line of its own,
// why (who refused the save and the system's reason, or why the file could not be read, so a
// change to it had nothing to save); empty after a save that wrote it.
std::string LastRegistrySaveFailure();
