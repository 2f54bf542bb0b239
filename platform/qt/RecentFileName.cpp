#include "RecentFileName.h"

#include <optional>
#include <set>

#include "TextConversion.h"

namespace {

constexpr std::string_view kEllipsis = "...";

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += Utf8CharacterLength(text, offset))
        ++count;
    return count;
}

// The byte offset where the character of that index starts (the end past the last).
std::size_t CharacterOffset(std::string_view text, std::size_t index)
{
    std::size_t offset = 0;
    for (std::size_t seen = 0; offset < text.size() && seen < index; ++seen)
        offset += Utf8CharacterLength(text, offset);
    return offset;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    return text.substr(0, CharacterOffset(text, count));
}

std::string_view LastCharacters(std::string_view text, std::size_t count)
{
    const std::size_t total = CharacterCount(text);
    return text.substr(CharacterOffset(text, count < total ? total - count : 0));
}

// The name's ends tell it apart best: how it starts, and how it ends (its extension).
std::string ShortenedName(std::string_view name, std::size_t limit)
{
    if (CharacterCount(name) <= limit)
        return std::string(name);
    const std::size_t kept = limit > kEllipsis.size() ? limit - kEllipsis.size() : 0;
    return std::string(FirstCharacters(name, kept / 2)) + std::string(kEllipsis) +
           std::string(LastCharacters(name, kept - kept / 2));
}

using Components = std::vector<std::string_view>;

Components ComponentsOf(std::string_view path)
{
    Components parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

// The path's start: the root's first folder, or a relative path's first component.
std::size_t HeadCount(const Components& parts) { return parts.front().empty() ? 2 : 1; }

// The kept components joined, one "..." standing for each run of those left out.
std::string Shown(const Components& parts, const std::vector<bool>& kept)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!kept[i] && i > 0 && !kept[i - 1])
            continue;
        text += std::string(i > 0 ? "/" : "") + std::string(kept[i] ? parts[i] : kEllipsis);
    }
    return text;
}

// Keeps, besides those kept already, as many of the folders nearest the file as fit.
void KeepNearestFolders(const Components& parts, std::vector<bool>& kept, std::size_t limit)
{
    for (std::size_t i = parts.size() - 1; i-- > HeadCount(parts);) {
        if (kept[i])
            continue;
        kept[i] = true;
        if (CharacterCount(Shown(parts, kept)) > limit) {
            kept[i] = false;
            return;
        }
    }
}

// The folders that must stay and the name, each folder shortened alike as a long name is: when
// such a folder is too long to stay whole, its ends tell it apart best. Nothing when no folder
// must stay, or when too little of each would be left to tell anything.
std::optional<std::string> ShortenedFolders(const Components& parts, const std::set<std::size_t>& mustKeep,
                                            std::size_t limit)
{
    std::vector<bool> kept(parts.size(), false);
    kept.back() = true;
    std::size_t count = 0;
    std::size_t folderCharacters = 0;
    for (const std::size_t i : mustKeep) {
        if (i + 1 >= parts.size() || parts[i].empty())
            continue;
        kept[i] = true;
        ++count;
        folderCharacters += CharacterCount(parts[i]);
    }
    if (count == 0)
        return std::nullopt;
    const std::size_t others = CharacterCount(Shown(parts, kept)) - folderCharacters;
    const std::size_t each = others < limit ? (limit - others) / count : 0;
    if (each <= kEllipsis.size() + 1)
        return std::nullopt;
    std::vector<std::string> texts(parts.begin(), parts.end());
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (kept[i])
            texts[i] = ShortenedName(parts[i], each);
    return Shown(Components(texts.begin(), texts.end()), kept);
}

// The path's start, the folders that must stay, and as many of the folders nearest the file
// as fit; else the same without the start; else the folders that must stay shortened; else
// "..." and as much of the name as fits.
std::string ElidedFolders(const Components& parts, const std::set<std::size_t>& mustKeep, std::size_t limit)
{
    const std::size_t last = parts.size() - 1;
    for (const bool withStart : {true, false}) {
        std::vector<bool> kept(parts.size(), false);
        for (std::size_t i = 0; i < HeadCount(parts) && i < last; ++i)
            kept[i] = withStart;
        for (const std::size_t i : mustKeep)
            kept[i] = true;
        kept[last] = true;
        KeepNearestFolders(parts, kept, limit);
        if (const std::string text = Shown(parts, kept); CharacterCount(text) <= limit)
            return text;
    }
    if (const auto text = ShortenedFolders(parts, mustKeep, limit))
        return *text;
    const std::string prefix = std::string(kEllipsis) + "/";
    const std::size_t room = limit > prefix.size() ? limit - prefix.size() : 0;
    return prefix + ShortenedName(parts.back(), room);
}

std::string_view WithoutTrailingSlash(std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return folder;
}

std::string FolderPathName(std::string_view path, const std::set<std::size_t>& mustKeep, std::size_t limit)
{
    if (CharacterCount(path) <= limit)
        return std::string(path);
    return ElidedFolders(ComponentsOf(path), mustKeep, limit);
}

// Where a's folders part from b's, counted from the file back, as an index into a: the first
// folder of a that differs from b's at the same distance from the file, or that b lacks.
// Nothing when a's components all match the end of b's.
std::optional<std::size_t> PartingFolder(const Components& a, const Components& b)
{
    for (std::size_t back = 1; back <= a.size(); ++back) {
        const std::size_t i = a.size() - back;
        if (back > b.size() || a[i] != b[b.size() - back])
            return i;
    }
    return std::nullopt;
}

}  // namespace

std::string RecentFileName(std::string_view path, std::string_view workingFolder, std::size_t limit)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ShortenedName(path, limit);
    const std::string_view folder = path.substr(0, slash == 0 ? 1 : slash);
    if (folder == WithoutTrailingSlash(workingFolder))
        return ShortenedName(path.substr(slash + 1), limit);
    return FolderPathName(path, {}, limit);
}

// Each round gives every entry that still reads like another the folder where the two part;
// a folder kept for one pair can make a new likeness with a third entry, which the next round
// meets. Every round keeps at least one more folder, so the rounds end.
std::vector<std::string> RecentFileNames(const std::vector<std::string>& paths, std::string_view workingFolder,
                                         std::size_t limit)
{
    std::vector<std::string> names;
    std::vector<Components> parts;
    for (const std::string& path : paths) {
        names.push_back(RecentFileName(path, workingFolder, limit));
        parts.push_back(ComponentsOf(path));
    }
    std::vector<std::set<std::size_t>> mustKeep(paths.size());
    for (bool added = true; added;) {
        added = false;
        for (std::size_t i = 0; i < paths.size(); ++i)
            for (std::size_t j = 0; j < paths.size(); ++j)
                if (i != j && names[i] == names[j])
                    if (const auto parting = PartingFolder(parts[i], parts[j]))
                        added |= mustKeep[i].insert(*parting).second;
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (!mustKeep[i].empty())
                names[i] = FolderPathName(paths[i], mustKeep[i], limit);
    }
    return names;
}
