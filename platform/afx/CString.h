#pragma once
// Single-byte character string of the platform vocabulary. Indices and lengths are int, as
// callers compute them; out-of-range arguments are clamped instead of reading outside the text.
#include <string>

#include "AfxTypes.h"

class CString {
public:
    CString() = default;
    CString(LPCSTR text);  // NOLINT: implicit like the platform's own
    CString(LPCSTR text, int length);
    CString(char ch, int repeat = 1);
    CString(const std::string& text) : m_text(text) {}  // NOLINT

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }

    operator LPCSTR() const { return m_text.c_str(); }  // NOLINT: implicit like the platform's own
    LPCSTR GetString() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    CString& operator=(LPCSTR text);
    CString& operator=(char ch);
    CString& operator+=(const CString& other);
    CString& operator+=(LPCSTR text);
    CString& operator+=(char ch);

    int Compare(LPCSTR text) const;
    int CompareNoCase(LPCSTR text) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // -1 when not found; a start beyond the text finds nothing.
    int Find(char ch, int start = 0) const;
    int Find(LPCSTR sub, int start = 0) const;
    int ReverseFind(char ch) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    int Replace(char oldCh, char newCh);
    int Replace(LPCSTR oldText, LPCSTR newText);

    void Format(LPCSTR format, ...) __attribute__((format(printf, 2, 3)));

    // Writable storage of at least minLength characters and a NUL. ReleaseBuffer(-1) takes the
    // length up to the first NUL; a length beyond the buffer is clamped to it.
    LPSTR GetBuffer(int minLength = 0);
    LPSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator<(LPCSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCSTR b);
bool operator>(LPCSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCSTR b);
bool operator<=(LPCSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCSTR b);
bool operator>=(LPCSTR a, const CString& b);
