#pragma once
// The reference counts of COM objects, written once so that every object keeps the same rules.
//
// RefCount is an object's own count. A Release with the count already at zero is refused: the
// count stays at zero instead of wrapping round to a value that would keep the object alive for
// good, and the object is not told to go a second time.
//
// HeldCount is the count of an object that may live inside another (its holder): once a holder
// is named, every reference is the holder's, so a face a host holds keeps the holder, and the
// object in it, alive. Without a holder the object counts on itself.
#include "IUnknown.h"

class RefCount {
public:
    explicit RefCount(ULONG initial = 1) : m_count(initial) {}

    ULONG Add() { return ++m_count; }
    // The count after the release; last is set when this release took it to zero.
    ULONG Drop(bool& last)
    {
        last = false;
        if (m_count == 0) return 0;
        last = --m_count == 0;
        return m_count;
    }
    ULONG Get() const { return m_count; }

private:
    ULONG m_count;
};

class HeldCount {
public:
    // From now on references count on holder (not owned); null counts on the own count again.
    void CountOn(IUnknown* holder) { m_holder = holder; }
    IUnknown* Holder() const { return m_holder; }

    ULONG Add() { return m_holder != nullptr ? m_holder->AddRef() : m_own.Add(); }
    // The holder's answer, or the own count after the release with last set when it reached
    // zero. The holder's release may delete the holder and this count with it: nothing of the
    // count is touched after it.
    ULONG Drop(bool& last)
    {
        last = false;
        if (m_holder != nullptr) return m_holder->Release();
        return m_own.Drop(last);
    }
    ULONG Own() const { return m_own.Get(); }

private:
    IUnknown* m_holder = nullptr;
    RefCount m_own;
};
