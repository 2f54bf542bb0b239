/*
 * Keeps a tree of keys and values as a sorted flat list of paths and converts it to and from
 * line-based text stored in one file per root. Parse feeds bracketed lines to CreateKey and other
 * lines to ParseValueLine, while Format writes the same list back through FormatData and Quote, so
 * the reading and writing helpers must change in pairs. Loading and saving first ask for an active
 * RegistryStage and go to the disk when there is none. Failures are returned as false or an empty
 * optional, with the reason for file errors kept per thread in LastFailure.
 */
#include "RegistryHive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

#include "CFile.h"
#include "CFileException.h"
#include "ControlCharacter.h"
#include "FailureReason.h"
#include "MakeFolder.h"
#include "RegistryStage.h"
#include "WriteWholeFile.h"

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr DWORD kTypeSz = 1;
constexpr DWORD kTypeBinary = 3;
constexpr DWORD kTypeDword = 4;
constexpr char kNotAHive[] = "The file does not read as a registry hive.";
constexpr UINT kReadChunk = 4096;

// The cast matters because tolower is undefined for negative values other than EOF, which a plain
// char above 127 can be.
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Folded path comparison where the separator sorts before every other character, so that a
// key's subkeys follow it directly.
bool PathLess(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Mapping the separator to NUL gives the order "A", "A\B", "A B". Compared as it stands,
        // the space (0x20) would sort before the backslash (0x5C) and put "A B" between a key and
        // its subkey.
        const char ca = a[i] == '\\' ? '\0' : Fold(a[i]);
        const char cb = b[i] == '\\' ? '\0' : Fold(b[i]);
        if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    }
    // On a common prefix the shorter path comes first, so a parent precedes its subkeys.
    return a.size() < b.size();
}

// Strictly below: a path is not below itself. The separator test keeps "CLSID2" from counting as
// below "CLSID", since the character at index 5 is "2" and not a backslash. For the empty
// ancestor, the root, a non-empty path is enough.
bool IsBelow(std::string_view path, std::string_view ancestor)
{
    if (ancestor.empty()) return !path.empty();
    return path.size() > ancestor.size() && path[ancestor.size()] == '\\' &&
           RegistryNamesEqual(path.substr(0, ancestor.size()), ancestor);
}

// The escapes a quoted text uses besides "\\" and "\"": a control character would end the line
// or hide in it, so none is written as it is.
constexpr struct {
    char character;
    char letter;
} kNamedEscapes[] = {{'\n', 'n'}, {'\t', 't'}, {'\r', 'r'}};

void AppendEscaped(std::string& out, char c)
{
    for (const auto& named : kNamedEscapes) {
        if (named.character == c) {
            out += '\\';
            out += named.letter;
            return;
        }
    }
    // Five characters hold the backslash, the "x", two digits and the NUL. The unsigned cast
    // prevents sign extension, which would print more than two digits for a negative char.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
    out += hex;
}

std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (IsControlCharacter(c)) {
            AppendEscaped(out, c);
            continue;
        }
        // These two are escaped because Unquote ends the text at a bare quote and takes a
        // backslash as the start of an escape.
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = Fold(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The character an escape at text[pos] (just after its backslash) stands for; pos ends on its
// last character. Any other escaped character stands for itself, which is how "\\" and "\""
// read, in hives of every age.
std::optional<char> Unescape(std::string_view text, std::size_t& pos)
{
    const char c = text[pos];
    for (const auto& named : kNamedEscapes) {
        if (named.letter == c) return named.character;
    }
    if (c != 'x') return c;
    // Here pos is on the "x", so both digits must lie at pos + 1 and pos + 2. A text that ends
    // after "\x4" is refused rather than read short.
    if (pos + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[pos + 1]);
    const int low = HexDigit(text[pos + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    pos += 2;
    return static_cast<char>(high * 16 + low);
}

// Reads a quoted text starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<std::string> Unquote(std::string_view text, std::size_t& pos)
{
    if (pos >= text.size() || text[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the text is malformed.
        if (++pos >= text.size()) return std::nullopt;
        const std::optional<char> escaped = Unescape(text, pos);
        if (!escaped) return std::nullopt;
        out += *escaped;
    }
    // The text ran out before a closing quote.
    return std::nullopt;
}

// Chooses the spelling that ParseValueLine turns back into the same type and bytes. A DWORD value
// whose data is not four bytes long cannot use the dword form and falls through to "hex(4):",
// which keeps its exact bytes.
std::string FormatData(const RegistryValue& value)
{
    char buffer[16];
    if (value.type == kTypeSz) return Quote(std::string(value.data.begin(), value.data.end()));
    if (value.type == kTypeDword && value.data.size() == 4) {
        DWORD d = 0;
        // The data is little-endian, so the loop starts at the highest byte: 2A 01 00 00 becomes
        // 0x0000012A and is written as "dword:0000012a".
        for (int i = 3; i >= 0; --i) d = (d << 8) | value.data[static_cast<std::size_t>(i)];
        std::snprintf(buffer, sizeof buffer, "dword:%08x", d);
        return buffer;
    }
    // The type number in the brackets is decimal, matching the base 10 that ParseValueLine reads
    // it with.
    std::string out = value.type == kTypeBinary ? "hex:" : "hex(" + std::to_string(value.type) + "):";
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i == 0 ? "%02x" : ",%02x", value.data[i]);
        out += buffer;
    }
    return out;
}

// Reads two-digit groups with a comma between them: "01,ff" gives the bytes 1 and 255. Empty text
// gives an empty vector, which is how a value without data reads back, and that differs from the
// nullopt of malformed text.
std::optional<std::vector<BYTE>> ParseHexBytes(std::string_view text)
{
    std::vector<BYTE> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (pos + 2 > text.size() || !std::isxdigit(static_cast<unsigned char>(text[pos])) ||
            !std::isxdigit(static_cast<unsigned char>(text[pos + 1]))) {
            return std::nullopt;
        }
        // Both characters were checked as hex digits above, so stoul cannot throw here.
        out.push_back(static_cast<BYTE>(std::stoul(std::string(text.substr(pos, 2)), nullptr, 16)));
        pos += 2;
        if (pos < text.size() && text[pos++] != ',') return std::nullopt;
    }
    return out;
}

// Splits a line into name, "=" and data, and picks the type from the way the data begins. Nullopt
// means malformed, and Parse then rejects the whole hive instead of dropping the line, so a later
// save cannot silently lose it.
std::optional<RegistryValue> ParseValueLine(std::string_view line)
{
    RegistryValue value;
    std::size_t pos = 0;
    if (line.starts_with('@')) {
        pos = 1;
    } else {
        std::optional<std::string> name = Unquote(line, pos);
        if (!name) return std::nullopt;
        value.name = std::move(*name);
    }
    if (pos >= line.size() || line[pos++] != '=') return std::nullopt;
    const std::string_view data = line.substr(pos);
    if (data.starts_with('"')) {
        std::size_t p = 0;
        std::optional<std::string> text = Unquote(data, p);
        // The closing quote must end the line; trailing characters make it malformed.
        if (!text || p != data.size()) return std::nullopt;
        value.type = kTypeSz;
        value.data.assign(text->begin(), text->end());
    } else if (data.starts_with("dword:")) {
        const std::string digits(data.substr(6));
        // Exactly eight hex digits are required, so the number fits 32 bits and stoul cannot
        // throw.
        if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) != 0;
            })) {
            return std::nullopt;
        }
        const DWORD d = static_cast<DWORD>(std::stoul(digits, nullptr, 16));
        value.type = kTypeDword;
        // Lowest byte first, the reverse of the loop in FormatData: 0x0000012A is stored as 2A 01
        // 00 00.
        for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<BYTE>(d >> (8 * i)));
    } else if (data.starts_with("hex")) {
        const std::size_t colon = data.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const std::string_view kind = data.substr(0, colon);
        if (kind == "hex") {
            value.type = kTypeBinary;
        } else if (kind.size() > 5 && kind.starts_with("hex(") && kind.ends_with(')')) {
            value.type = static_cast<DWORD>(std::strtoul(std::string(kind.substr(4)).c_str(), nullptr, 10));
        } else {
            return std::nullopt;
        }
        std::optional<std::vector<BYTE>> bytes = ParseHexBytes(data.substr(colon + 1));
        if (!bytes) return std::nullopt;
        value.data = std::move(*bytes);
    } else {
        return std::nullopt;
    }
    return value;
}

// Makes the folders from the top down, because a folder needs its parent: "/a/b" gives "/a" and
// then "/a/b". Starting at 1 skips the leading slash, and running to pos == size includes the last
// folder. It stops at the first refusal.
bool MakeFolders(const std::string& folder, FolderRefusal& refusal)
{
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        if (!MakeFolder(folder.substr(0, pos).c_str(), &refusal)) return false;
    }
    return true;
}

// Why the last load or save on this thread failed, as the user is told: the hive's path and the
// reason.
std::string& LastFailure()
{
    // One text per thread, so a failure on one thread does not overwrite what another is about to
    // report.
    thread_local std::string failure;
    return failure;
}

void SetLastFailure(const std::string& path, const CString& reason)
{
    LastFailure() = WithReasonUnder(path.c_str(), reason).str();
}

// The file's bytes; nothing when there is no file. CFile opens only a regular file.
bool ReadHiveFile(const std::string& path, std::optional<std::string>& text)
{
    text.reset();
    CFile file;
    CFileException error;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // Tells a missing file from one that will not open. The first is a success with text left
        // empty, which the caller turns into an empty hive; the second is recorded as a failure.
        if (::access(path.c_str(), F_OK) != 0) return true;
        SetLastFailure(path, FailureReason(error));
        return false;
    }
    try {
        // Collected in a local so that text is set only after the whole file was read; an
        // exception midway leaves it empty.
        std::string read;
        char chunk[kReadChunk];
        for (UINT n = 0; (n = file.Read(chunk, kReadChunk)) > 0;) read.append(chunk, n);
        text = std::move(read);
        return true;
    } catch (...) {
        SetLastFailure(path, CurrentFailureReason());
        return false;
    }
}

}  // namespace

bool RegistryKeyPathIsPrintable(std::string_view path) { return std::none_of(path.begin(), path.end(), IsControlCharacter); }

bool RegistryNamesEqual(std::string_view a, std::string_view b)
{
    // The sizes are compared first because equal takes no end for the second range and would run
    // past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Fold(x) == Fold(y);
           });
}

std::string NormaliseKeyPath(std::string_view path)
{
    std::string out;
    for (const char c : path) {
        // Skips a separator at the start or after another one, so at most one is left at the end
        // for the pop below: "\A\\B\" becomes "A\B".
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

// The pointer leads into the values vector, so adding or removing values can invalidate it.
RegistryValue* RegistryKey::FindValue(std::string_view name)
{
    for (RegistryValue& v : values) {
        if (RegistryNamesEqual(v.name, name)) return &v;
    }
    return nullptr;
}

// The binary search relies on m_keys being sorted by PathLess. The pointer leads into m_keys and
// must not be kept across CreateKey or DeleteTree.
RegistryKey* RegistryHive::FindKey(std::string_view path)
{
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), path,
                               [](const RegistryKey& k, std::string_view p) { return PathLess(k.path, p); });
    if (it != m_keys.end() && RegistryNamesEqual(it->path, path)) return &*it;
    return nullptr;
}

RegistryKey& RegistryHive::CreateKey(std::string_view path, bool* created)
{
    if (created != nullptr) *created = false;
    for (std::size_t end = 0; end != std::string_view::npos;) {
        // Walks the prefixes from the top: "A\B\C" gives "A", "A\B" and then the whole path, where
        // end becomes npos and the loop stops. The path is expected in the form NormaliseKeyPath
        // returns.
        end = path.find('\\', end + 1);
        const std::string_view prefix = path.substr(0, end);
        if (FindKey(prefix) != nullptr) continue;
        // Inserting at the lower bound keeps the order that FindKey searches by.
        auto it = std::lower_bound(m_keys.begin(), m_keys.end(), prefix,
                                   [](const RegistryKey& k, std::string_view p) { return PathLess(k.path, p); });
        m_keys.insert(it, RegistryKey{std::string(prefix), {}});
        // Only the full path sets the flag; creating a missing parent does not.
        if (created != nullptr && end == std::string_view::npos) *created = true;
    }
    return *FindKey(path);
}

bool RegistryHive::HasSubkeys(std::string_view path) const
{
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const RegistryKey& k) { return IsBelow(k.path, path); });
}

// With the empty path the keys below the root go, but an entry for the root itself stays.
void RegistryHive::DeleteTree(std::string_view path)
{
    std::erase_if(m_keys, [&](const RegistryKey& k) {
        return (!path.empty() && RegistryNamesEqual(k.path, path)) || IsBelow(k.path, path);
    });
}

std::vector<std::string> RegistryHive::Subkeys(std::string_view path) const
{
    std::vector<std::string> names;
    for (const RegistryKey& k : m_keys) {
        if (!IsBelow(k.path, path)) continue;
        const std::string_view rest = std::string_view(k.path).substr(path.empty() ? 0 : path.size() + 1);
        // Keeps direct subkeys only: below "A", "A\B" gives "B" while "A\B\C" leaves "B\C" and is
        // skipped. Nothing is missed, since CreateKey gives parents entries of their own.
        if (rest.find('\\') == std::string_view::npos) names.emplace_back(rest);
    }
    return names;
}

// Keys come out in sorted order and values in their stored order, so equal content gives equal
// text. SaveRegistryHive depends on this when it compares two results.
std::string RegistryHive::Format() const
{
    std::string out(kHeader);
    out += '\n';
    for (const RegistryKey& k : m_keys) {
        out += "\n[" + m_rootName + "\\" + k.path + "]\n";
        for (const RegistryValue& v : k.values) {
            out += (v.name.empty() ? std::string("@") : Quote(v.name)) + "=" + FormatData(v) + "\n";
        }
    }
    return out;
}

std::optional<RegistryHive> RegistryHive::Parse(std::string rootName, std::string_view text)
{
    RegistryHive hive(std::move(rootName));
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    RegistryKey* current = nullptr;
    const std::string prefix = "[" + hive.m_rootName + "\\";
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.size() <= prefix.size() || line.back() != ']' ||
                !RegistryNamesEqual(std::string_view(line).substr(0, prefix.size()), prefix)) {
                return std::nullopt;
            }
            // Cuts out what lies between the prefix and the closing bracket. For
            // "[HKEY_CLASSES_ROOT\CLSID]" the line has 25 characters and the prefix 19, leaving 5
            // for "CLSID".
            const std::string path = NormaliseKeyPath(line.substr(prefix.size(), line.size() - prefix.size() - 1));
            // CreateKey can move the stored keys, which is harmless here because current is
            // replaced at the same moment. A repeated section continues the existing key.
            current = &hive.CreateKey(path);
            continue;
        }
        std::optional<RegistryValue> value = ParseValueLine(line);
        // A value before the first key line has no owner and makes the text invalid.
        if (!value || current == nullptr) return std::nullopt;
        // For a repeated name the later line wins, in the position of the earlier one.
        if (RegistryValue* old = current->FindValue(value->name)) {
            *old = std::move(*value);
        } else {
            current->values.push_back(std::move(*value));
        }
    }
    return hive;
}

std::string RegistryRootFolder()
{
    // A variable that is set but empty counts as unset. The environment is read on every call, so
    // a change applies to the next load or save.
    if (const char* root = std::getenv(kRegistryRootVariable); root != nullptr && *root != '\0') return root;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return std::string(data) + "/vistrel/registry";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/vistrel/registry";
}

std::string RegistryHivePath(const std::string& rootName)
{
    return RegistryRootFolder() + "/" + rootName + ".reg";
}

std::optional<RegistryHive> LoadRegistryHive(const std::string& rootName)
{
    // The stage reads through LoadStoredRegistryHive, since calling this function while it holds
    // changes would lead straight back to it.
    if (RegistryStage* stage = RegistryStage::OfProcess()) return stage->Load(rootName);
    return LoadStoredRegistryHive(rootName);
}

std::optional<RegistryHive> LoadStoredRegistryHive(const std::string& rootName, std::optional<std::string>* storedText)
{
    const std::string path = RegistryHivePath(rootName);
    std::optional<std::string> text;
    if (!ReadHiveFile(path, text)) return std::nullopt;
    if (storedText != nullptr) *storedText = text;
    // A missing file is an empty hive, so the first save can create it.
    if (!text) return RegistryHive(rootName);
    std::optional<RegistryHive> hive = RegistryHive::Parse(rootName, *text);
    if (!hive) SetLastFailure(path, kNotAHive);
    return hive;
}

bool SaveRegistryHive(const RegistryHive& hive)
{
    // Cleared first so that an older failure is not reported for this save.
    LastFailure().clear();
    const std::string text = hive.Format();
    // Proves that the text reads back unchanged before it is staged or written. A key path with a
    // line break, for instance, would split its bracketed line, and Parse would reject the half
    // without a closing bracket.
    const std::optional<RegistryHive> reread = RegistryHive::Parse(hive.RootName(), text);
    if (!reread || reread->Format() != text) return false;
    if (RegistryStage* stage = RegistryStage::OfProcess()) return stage->Keep(hive);
    const std::string path = RegistryHivePath(hive.RootName());
    if (FolderRefusal refusal; !MakeFolders(RegistryRootFolder(), refusal)) {
        SetLastFailure(path, "Refused by the folder " + refusal.Describe());
        return false;
    }
    WholeFileWriteFailure failure;
    try {
        if (WriteWholeFile(path.c_str(), [&text](CFile& file) {
            file.Write(text.data(), static_cast<UINT>(text.size()));
        }, &failure))
            return true;
        SetLastFailure(path, failure.Describe());
    } catch (...) {
        SetLastFailure(path, CurrentFailureReason());
    }
    return false;
}

std::string LastRegistrySaveFailure() { return LastFailure(); }
