/*
 * Implements a byte string on top of std::string with forgiving arguments: null text mostly counts
 * as empty, and the substring calls clamp their ranges through Slice, while GetAt and SetAt throw
 * on a bad index. Searches return -1 when nothing is found. GetBuffer and ReleaseBuffer work as a
 * pair around direct writes to the characters.
 */
#include "CString.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Clamps [first, first + count) into [0, length].
std::string Slice(const std::string& text, int first, int count)
{
    // The start and count are clamped one after the other. For "abcdef", first 4 and count 10 give
    // "ef"; first -2 and count 3 give "abc", as the count is not reduced for the part before the
    // start.
    int length = static_cast<int>(text.size());
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    return text.substr(static_cast<size_t>(first), static_cast<size_t>(count));
}

int ToIndex(size_t pos) { return pos == std::string::npos ? -1 : static_cast<int>(pos); }

// The cast matters because isspace is undefined for negative char values.
bool IsBlank(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

}  // namespace

CString::CString(LPCSTR text) : m_text(text ? text : "") {}

CString::CString(LPCSTR text, int length)
{
    // Copying stops at length or at the first NUL, whichever comes first, so the text needs no
    // terminator within length characters.
    if (text != nullptr && length > 0) m_text.assign(text, strnlen(text, static_cast<size_t>(length)));
}

CString::CString(char ch, int repeat) : m_text(static_cast<size_t>(std::max(repeat, 0)), ch) {}

// A negative index is turned into the length, which at() refuses, so it throws std::out_of_range
// just as an index past the end does.
char CString::GetAt(int index) const { return m_text.at(static_cast<size_t>(index < 0 ? GetLength() : index)); }

void CString::SetAt(int index, char ch) { m_text.at(static_cast<size_t>(index < 0 ? GetLength() : index)) = ch; }

CString& CString::operator=(LPCSTR text)
{
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(LPCSTR text)
{
    if (text != nullptr) m_text += text;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

// Compares bytes up to the first NUL, with null text taken as empty.
int CString::Compare(LPCSTR text) const { return std::strcmp(m_text.c_str(), text ? text : ""); }

int CString::CompareNoCase(LPCSTR text) const { return strcasecmp(m_text.c_str(), text ? text : ""); }

CString CString::Left(int count) const { return Slice(m_text, 0, count); }

CString CString::Mid(int first) const { return Slice(m_text, first, GetLength()); }

CString CString::Mid(int first, int count) const { return Slice(m_text, first, count); }

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Slice(m_text, GetLength() - count, count);
}

int CString::Find(char ch, int start) const
{
    // A start equal to the length is allowed: a character is not found there, but an empty sub is
    // found at that index.
    if (start < 0 || start > GetLength()) return -1;
    return ToIndex(m_text.find(ch, static_cast<size_t>(start)));
}

int CString::Find(LPCSTR sub, int start) const
{
    if (sub == nullptr || start < 0 || start > GetLength()) return -1;
    return ToIndex(m_text.find(sub, static_cast<size_t>(start)));
}

int CString::ReverseFind(char ch) const { return ToIndex(m_text.rfind(ch)); }

void CString::MakeUpper()
{
    // Converts single bytes by the current C locale, so multibyte characters are not converted as
    // units.
    for (char& ch : m_text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

void CString::MakeLower()
{
    for (char& ch : m_text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

void CString::MakeReverse() { std::reverse(m_text.begin(), m_text.end()); }

CString& CString::TrimLeft()
{
    m_text.erase(m_text.begin(), std::find_if_not(m_text.begin(), m_text.end(), IsBlank));
    return *this;
}

CString& CString::TrimRight()
{
    // The backward search yields the point just after the last non-blank: for "ab" and two spaces
    // it erases from index 2. An all-blank string is erased whole.
    m_text.erase(std::find_if_not(m_text.rbegin(), m_text.rend(), IsBlank).base(), m_text.end());
    return *this;
}

// Trimming the right end first leaves fewer characters for TrimLeft to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& ch : m_text) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR oldText, LPCSTR newText)
{
    if (oldText == nullptr || *oldText == '\0') return 0;
    // Copies are taken because either argument may point into this string, which changes during
    // the loop.
    std::string from(oldText), to(newText ? newText : "");
    int count = 0;
    // The search resumes after the inserted text, so a replacement that contains the old text
    // cannot loop forever. Replacing "a" with "aa" in "aba" gives "aabaa" and returns 2.
    for (size_t pos = m_text.find(from); pos != std::string::npos; pos = m_text.find(from, pos + to.size())) {
        m_text.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

void CString::Format(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A formatting error leaves the string empty.
    if (length < 0) {
        va_end(again);
        m_text.clear();
        return;
    }
    // The extra byte holds the terminator that vsnprintf writes and is cut off afterwards. Using a
    // separate buffer lets an argument point into this string.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<size_t>(length));
    m_text = std::move(text);
}

// Grows the string but never shrinks it. The padding NULs count towards the length until
// ReleaseBuffer trims them.
LPSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength), '\0');
    return m_text.data();
}

LPSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<size_t>(std::max(length, 0)), '\0');
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first NUL: after GetBuffer(100) and writing "abc" with its
    // terminator, the length becomes 3. The minimum below means this call can only shorten the
    // string.
    size_t length = newLength < 0 ? std::strlen(m_text.c_str()) : static_cast<size_t>(newLength);
    m_text.resize(std::min(length, m_text.size()));
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
// Copies the left side and appends, so a null right side adds nothing.
CString operator+(const CString& a, LPCSTR b) { return CString(a) += b; }
CString operator+(LPCSTR a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, char b) { return CString(a) += b; }
CString operator+(char a, const CString& b) { return CString(a) += b; }

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
// With the C string on the left the test is turned round: a < b is asked as b > a.
bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }
