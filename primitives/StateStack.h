#pragma once
// Save and restore of an object's state, shared by every class that lets an edit or a drawing
// step be undone: push a copy of the live object, change it, then either keep the change (drop
// the copy) or undo it (pop the copy back).
//
// The stack is embedded by value in its owner and bound to it for life. The owner supplies two
// operations as template arguments, each either a member function pointer or a plain function
// (anything std::invoke accepts):
//   Copy(T& to, const T& from)        copies only the state fields (never the stack itself)
//   Equal(const T& a, const T& b)     says whether two objects' states are equal
//
// Typical owner:
//   class Frame {
//   public:
//       Frame() : stateStack(*this) {}
//       Frame(const Frame& f) : stateStack(*this) { Copy(f); }   // a copy starts with no history
//       void Copy(const Frame&);
//       bool operator==(const Frame&) const;
//       virtual void PushState() { if (stateStack.GetCapacity() < 0) InitStateStack(-1); stateStack.Push(); }
//       virtual void InitStateStack(int n) { stateStack.Init(n); }
//       ...
//   private:
//       StateStack<Frame, &Frame::Copy, &Frame::operator==> stateStack;
//   };
#include "AfxTypes.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <new>
#include <utility>

template <class T, auto Copy, auto Equal>
class StateStack {
public:
    // The saved copies are default-constructed objects of the owner's class; the owner is the
    // object they are restored into.
    constexpr explicit StateStack(T& owner, WORD defaultCapacity = 1) noexcept
        : owner_(&owner), defaultCapacity_(defaultCapacity) {}

    // A stack belongs to exactly one object: an owner's copy builds a fresh, empty stack of its own.
    StateStack(const StateStack&) = delete;
    StateStack& operator=(const StateStack&) = delete;

    int GetCount() const noexcept { return count_; }
    // -1 until the array is first allocated.
    int GetCapacity() const noexcept { return capacity_; }
    WORD GetDefaultCapacity() const noexcept { return defaultCapacity_; }
    T& GetOwner() const noexcept { return *owner_; }
    // The most recently saved copy, or null when nothing is saved.
    const T* Top() const noexcept { return count_ > 0 ? &states_[count_ - 1] : nullptr; }

    WORD SetDefaultCapacity(WORD n) noexcept {
        defaultCapacity_ = n;
        return n;
    }

    // Allocates the array with `capacity` slots (the default capacity when negative). Calling it
    // again keeps the saved copies that still fit instead of leaking the old array, so the count
    // never exceeds the capacity.
    void Init(int capacity) {
        Reallocate(capacity < 0 ? static_cast<int>(defaultCapacity_) : capacity);
    }

    // Resizes the array to n slots, keeping the first min(n, capacity) saved copies.
    void Grow(int n) { Reallocate(std::max(n, 0)); }

    // Saves a copy of the live object on top of the stack.
    void Push() {
        if (capacity_ < 0) {
            Init(-1);
        }
        if (count_ >= capacity_) {
            Grow(NextCapacity());
        }
        std::invoke(Copy, states_[count_], *owner_);
        ++count_;
    }

    // Restores the live object from the top copy and removes it; nothing on an empty stack.
    void Pop() {
        if (count_ > 0) {
            --count_;
            std::invoke(Copy, *owner_, states_[count_]);
        }
    }

    // Removes the top copy without restoring it; true when the live object differs from it.
    bool Drop() {
        if (count_ <= 0) {
            return false;
        }
        --count_;
        return !std::invoke(Equal, states_[count_], std::as_const(*owner_));
    }

    // Pops only when the live object differs from the top copy; an unchanged object keeps its copy.
    bool RestoreIfChanged() {
        if (count_ < 1 || std::invoke(Equal, states_[count_ - 1], std::as_const(*owner_))) {
            return false;
        }
        Pop();
        return true;
    }

    // Forgets every saved copy; the array stays allocated for the next push.
    void Clear() noexcept { count_ = 0; }

    // Releases the array; the next push allocates it again with the default capacity.
    void Free() noexcept {
        states_.reset();
        count_ = 0;
        capacity_ = -1;
    }

private:
    int NextCapacity() const {
        if (capacity_ < 1) {
            return 1;
        }
        if (capacity_ > INT_MAX / 2) {
            throw std::bad_array_new_length();
        }
        return 2 * capacity_;
    }

    void Reallocate(int n) {
        auto fresh = std::make_unique<T[]>(static_cast<std::size_t>(n));
        const int kept = std::min(n, std::max(capacity_, 0));
        for (int i = 0; i < kept; ++i) {
            std::invoke(Copy, fresh[i], std::as_const(states_[i]));
        }
        states_ = std::move(fresh);
        capacity_ = n;
        count_ = std::min(count_, n);
    }

    int count_ = 0;
    std::unique_ptr<T[]> states_;
    T* owner_;
    int capacity_ = -1;
    WORD defaultCapacity_;
};
