/*
 * Puts int indices and counts over a std::vector, for derived classes only, as the constructors
 * are protected. Element access passes two tests: Checked refuses a negative index before it is
 * cast to size_t, and the vector's at() refuses one past the end. GetData hands out the raw
 * storage without either. Calls that add elements may move that storage, so pointers and
 * references taken earlier must not be kept across them.
 */
#pragma once
// Storage and operations shared by the platform's arrays (CObArray, CByteArray, CDWordArray).
// An index outside the array throws std::out_of_range instead of touching foreign memory.
#include <stdexcept>
#include <vector>

#include "CObject.h"

template <class T>
class CAfxArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    // Gives -1 for an empty array, so a loop running up to and including it does nothing.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }

    // New elements are zero; growBy only tunes the reserve and is kept for callers' sake.
    void SetSize(int newSize, int growBy = -1)
    {
        if (newSize < 0) throw std::out_of_range("negative array size");
        if (growBy >= 0) m_nGrowBy = growBy;
        m_data.resize(static_cast<size_t>(newSize), T{});
    }
    // RemoveAll keeps the vector's capacity; this call asks for the unused part to be given back.
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    T GetAt(int index) const { return m_data.at(Checked(index)); }
    void SetAt(int index, T value) { m_data.at(Checked(index)) = value; }
    T& ElementAt(int index) { return m_data.at(Checked(index)); }
    T operator[](int index) const { return GetAt(index); }
    T& operator[](int index) { return ElementAt(index); }
    T* GetData() { return m_data.data(); }
    const T* GetData() const { return m_data.data(); }

    void SetAtGrow(int index, T value)
    {
        // Setting index 5 in an array of 2 grows it to 6 and leaves elements 2 to 4 zero. A
        // negative index skips the growth and throws in SetAt.
        if (index >= GetSize()) SetSize(Checked(index) + 1);
        SetAt(index, value);
    }
    int Add(T value)
    {
        m_data.push_back(value);
        return GetUpperBound();
    }
    int Append(const CAfxArray& other)
    {
        int first = GetSize();
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return first;
    }
    void Copy(const CAfxArray& other) { m_data = other.m_data; }

    // Inserting beyond the end grows the array first, as SetAtGrow does.
    void InsertAt(int index, T value, int count = 1)
    {
        if (index < 0 || count < 0) throw std::out_of_range("array index");
        // Inserting 2 values at index 5 of a 3-element array first grows it to 5, then ends at 7,
        // with elements 3 and 4 zero.
        if (index > GetSize()) SetSize(index);
        m_data.insert(m_data.begin() + index, static_cast<size_t>(count), value);
    }
    void InsertAt(int start, const CAfxArray* other)
    {
        if (start < 0 || other == nullptr) throw std::out_of_range("array index");
        if (start > GetSize()) SetSize(start);
        // A vector's range insert must not be given iterators into itself.
        std::vector<T> copy = other->m_data;  // other may be this array
        m_data.insert(m_data.begin() + start, copy.begin(), copy.end());
    }
    void RemoveAt(int index, int count = 1)
    {
        if (index < 0 || count < 0 || index + count > GetSize()) throw std::out_of_range("array index");
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

protected:
    CAfxArray() = default;
    CAfxArray(const CAfxArray&) = default;
    CAfxArray& operator=(const CAfxArray&) = default;

    static size_t Checked(int index)
    {
        if (index < 0) throw std::out_of_range("array index");
        return static_cast<size_t>(index);
    }

    std::vector<T> m_data;
    int m_nGrowBy = 0;
};
