#pragma once
// An index that runs round a cycle of `size` positions (outline segments, polygon corners).
// Every wrap divides by the size, so a size below 1 is refused.

class CyclicIndex {
public:
    // How the index was last changed: set, incremented, or marked by a caller (SetStep). A full
    // CyclicRange reads it to decide which of its ends an index may not stand on.
    static constexpr int kStepSet = 0;
    static constexpr int kStepIncrement = 1;
    static constexpr int kStepMarked = 2;

    explicit CyclicIndex(int size);
    CyclicIndex(int size, int index);
    CyclicIndex(const CyclicIndex&) = default;
    CyclicIndex& operator=(const CyclicIndex&) = default;
    virtual ~CyclicIndex() = default;

    CyclicIndex operator=(int i);
    CyclicIndex operator++();
    // Wraps the index into 0..size-1 and returns the number of whole turns taken off it.
    int Normalize();

    bool IsBetween(int i, int j) const;
    bool Follows(const CyclicIndex& o) const;
    int GetStep() const { return step; }
    void SetStep(int s) { step = s; }
    int GetIndex() const { return index; }
    int GetSize() const { return size; }

    static int Wrap(int size, int index);
    // Throws std::invalid_argument for a size below 1.
    static int CheckSize(int size);

private:
    static constexpr int kUnset = -1;

    int index = kUnset;
    int step = kStepSet;
    int size;
};
