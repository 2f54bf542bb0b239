#pragma once
// The indices from start to end inclusive, going round a cycle of `size` positions. A negative
// end means the range is empty.

class CyclicIndex;

class CyclicRange {
public:
    CyclicRange() = default;
    CyclicRange(const CyclicRange&) = default;
    CyclicRange& operator=(const CyclicRange&) = default;
    virtual ~CyclicRange() = default;

    bool IsEmpty() const { return end < 0; }
    void Clear();
    void Set(int first, int last);
    // Throws std::invalid_argument for a size below 1.
    void SetSize(int n);
    bool IsFull() const;
    // On a full range the start follows the end, so a walk round it must stop: an incremented
    // index may not stand on the start, a marked one (step 2) not on the end.
    bool Contains(const CyclicIndex& c) const;

    int GetStart() const { return start; }
    int GetEnd() const { return end; }
    int GetSize() const { return size; }

private:
    static constexpr int kEmptyEnd = -1;
    static constexpr int kDefaultSize = 2;

    int start = 0;
    int end = kEmptyEnd;
    int size = kDefaultSize;
};
