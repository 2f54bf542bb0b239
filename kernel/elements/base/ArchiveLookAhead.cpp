#include "ArchiveLookAhead.h"

#include <algorithm>
#include <vector>

#include "CArchive.h"

namespace {

constexpr UINT kChunk = 200;

// Puts the file back where the search began whatever way the search ends.
class FilePositionGuard {
public:
    explicit FilePositionGuard(CFile& file) : m_file(file), m_position(file.GetPosition()) {}
    ~FilePositionGuard()
    {
        try {
            m_file.Seek(static_cast<LONGLONG>(m_position), CFile::begin);
        } catch (...) {
            // A file that cannot seek back has already failed the read that follows.
        }
    }
    FilePositionGuard(const FilePositionGuard&) = delete;
    FilePositionGuard& operator=(const FilePositionGuard&) = delete;

private:
    CFile& m_file;
    ULONGLONG m_position;
};

}  // namespace

size_t FindFirst(std::string_view buffer, std::string_view pattern)
{
    if (pattern.empty() || pattern.size() > buffer.size()) return std::string_view::npos;
    for (size_t at = buffer.find(pattern.front()); at != std::string_view::npos;
         at = buffer.find(pattern.front(), at + 1)) {
        if (buffer.substr(at, pattern.size()) == pattern) return at;
    }
    return std::string_view::npos;
}

bool LookAheadFor(CArchive& ar, std::string_view pattern)
{
    CFile* file = ar.GetFile();
    if (file == nullptr || pattern.empty()) return false;
    // Emptying the archive's buffer brings the file to the archive's read position, and the
    // next read through the archive starts from the file again.
    ar.Flush();
    FilePositionGuard guard(*file);

    // Each chunk is searched together with the last pattern-length-1 bytes of the one before,
    // so a pattern split across two reads is still found.
    const size_t overlap = pattern.size() - 1;
    std::vector<char> window;
    std::vector<char> chunk(kChunk);
    for (;;) {
        const UINT got = file->Read(chunk.data(), kChunk);
        if (got == 0) return false;
        window.insert(window.end(), chunk.begin(), chunk.begin() + got);
        if (FindFirst(std::string_view(window.data(), window.size()), pattern) != std::string_view::npos) {
            return true;
        }
        if (window.size() > overlap) window.erase(window.begin(), window.end() - static_cast<long>(overlap));
    }
}
