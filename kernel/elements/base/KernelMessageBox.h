#pragma once
// The one way the kernel tells the user something outside an exception. Until a front end
// installs its own sink, texts go to the standard error stream.
#include <functional>
#include <string>

#include "AfxTypes.h"

using KernelMessageSink = std::function<void(LPCSTR text)>;

void KernelMessageBox(LPCSTR text);
// Installs a sink (an empty one restores the standard error stream); returns the previous one.
KernelMessageSink SetKernelMessageSink(KernelMessageSink sink);

// While it lives, keeps the last text the kernel tells the user, who is still told it through
// the sink: for a caller that must also hand the reason of a failure on to its own caller.
// Recorders nest; the innermost one keeps the text.
class KernelMessageRecorder {
public:
    KernelMessageRecorder();
    ~KernelMessageRecorder();
    KernelMessageRecorder(const KernelMessageRecorder&) = delete;
    KernelMessageRecorder& operator=(const KernelMessageRecorder&) = delete;

    // Empty when nothing was told.
    const std::string& LastMessage() const { return m_last; }

private:
    friend void KernelMessageBox(LPCSTR text);
    KernelMessageRecorder* m_outer;
    std::string m_last;
};
