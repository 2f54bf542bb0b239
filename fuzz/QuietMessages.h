#pragma once
// The kernel's messages to the user dropped for the life of one object, and the previous sink put
// back however that life ends: a fuzz input's refusals are expected, and nobody is there to read
// them.
#include "KernelMessageBox.h"

class QuietMessages {
public:
    QuietMessages() : m_previous(SetKernelMessageSink([](LPCSTR) {})) {}
    ~QuietMessages() { SetKernelMessageSink(m_previous); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    KernelMessageSink m_previous;
};
