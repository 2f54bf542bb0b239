#pragma once
// A descriptor closed however the code that holds it ends, keeping in errno the reason that code
// failed, for its caller. The close is the system's unless the holder gives its own (the write in
// place's, which a test may replace).
#include <cerrno>
#include <unistd.h>

class OwnedDescriptor {
public:
    using Close = int (*)(int descriptor);

    explicit OwnedDescriptor(int descriptor, Close close = &::close) : m_descriptor(descriptor), m_close(close) {}
    ~OwnedDescriptor()
    {
        const int reason = errno;
        if (m_descriptor >= 0) m_close(m_descriptor);
        errno = reason;
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
    Close m_close;
};
