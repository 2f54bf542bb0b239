#pragma once
// The flag that keeps rendering from re-entering itself: messages sent during a render pass or
// a context set-up can ask for another paint, which must be dropped while the flag is set. It
// is a plain process-wide flag for the window thread, not a lock.

class CGLBusyFlag {
public:
    constexpr CGLBusyFlag() noexcept = default;
    CGLBusyFlag(const CGLBusyFlag&) = delete;
    CGLBusyFlag& operator=(const CGLBusyFlag&) = delete;
    virtual ~CGLBusyFlag() = default;

    bool IsSet() const noexcept { return m_nBusy != 0; }
    void Set() noexcept { m_nBusy = 1; }
    void Clear() noexcept { m_nBusy = 0; }

    // Sets the flag for a scope and puts back what it was, so that an exception leaving a render
    // pass cannot leave rendering blocked.
    class Scope {
    public:
        explicit Scope(CGLBusyFlag& flag) noexcept : m_flag(flag), m_nWas(flag.m_nBusy) { flag.Set(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { m_flag.m_nBusy = m_nWas; }

    private:
        CGLBusyFlag& m_flag;
        int m_nWas;
    };

    int m_nBusy = 0;
};

// The one busy flag of the module; constant-initialised, so it is clear before any static
// constructor can render.
extern constinit CGLBusyFlag g_glBusyFlag;
