/*
 * Passes each kernel message to the innermost living recorder, if there is one, and then to the
 * installed sink or the standard error stream.
 */
#include "KernelMessageBox.h"

#include <cstdio>
#include <utility>

namespace {

KernelMessageSink& Sink()
{
    static KernelMessageSink sink;
    return sink;
}

KernelMessageRecorder*& InnermostRecorder()
{
    static KernelMessageRecorder* recorder = nullptr;
    return recorder;
}

}  // namespace

void KernelMessageBox(LPCSTR text)
{
    // The text is copied before the sink runs, so it is kept even if the sink throws.
    if (KernelMessageRecorder* recorder = InnermostRecorder()) recorder->m_last = text != nullptr ? text : "";
    if (Sink()) {
        Sink()(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text);
}

KernelMessageSink SetKernelMessageSink(KernelMessageSink sink) { return std::exchange(Sink(), std::move(sink)); }

KernelMessageRecorder::KernelMessageRecorder() : m_outer(std::exchange(InnermostRecorder(), this)) {}

// Recorders must end in the reverse order of their creation, because each puts back the one it
// found.
KernelMessageRecorder::~KernelMessageRecorder() { InnermostRecorder() = m_outer; }
