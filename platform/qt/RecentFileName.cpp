#include "RecentFileName.h"

#include <vector>

namespace {

constexpr std::string_view kEllipsis = "...";
constexpr std::string_view kElidedFolders = "/...";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

// The byte offset where the character of that index starts (the end past the last).
std::size_t CharacterOffset(std::string_view text, std::size_t index)
{
    std::size_t offset = 0;
    for (std::size_t seen = 0; offset < text.size(); ++offset) {
        if (IsContinuationByte(text[offset]))
            continue;
        if (seen++ == index)
            return offset;
    }
    return text.size();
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

std::vector<std::string_view> Components(std::string_view path)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

std::string Joined(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += std::string(i > from ? "/" : "") + std::string(parts[i]);
    return text;
}

// The path's start (the root's first folder, or a relative path's first component), "..." for
// as many folders after it as must go, and the rest; the fewest folders elided that fit.
std::string ElidedFolders(std::string_view path, std::size_t limit)
{
    const std::vector<std::string_view> parts = Components(path);
    const std::size_t headCount = parts.front().empty() ? 2 : 1;
    const std::string head = Joined(parts, 0, headCount);
    for (std::size_t from = headCount + 1; from < parts.size(); ++from) {
        const std::string text = head + std::string(kElidedFolders) + "/" + Joined(parts, from, parts.size());
        if (CharacterCount(text) <= limit)
            return text;
    }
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

}  // namespace

std::string RecentFileName(std::string_view path, std::string_view workingFolder, std::size_t limit)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ShortenedName(path, limit);
    const std::string_view folder = path.substr(0, slash == 0 ? 1 : slash);
    if (folder == WithoutTrailingSlash(workingFolder))
        return ShortenedName(path.substr(slash + 1), limit);
    if (CharacterCount(path) <= limit)
        return std::string(path);
    return ElidedFolders(path, limit);
}
