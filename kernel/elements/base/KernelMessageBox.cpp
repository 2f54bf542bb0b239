#include "KernelMessageBox.h"

#include <cstdio>
#include <utility>

namespace {

KernelMessageSink& Sink()
{
    static KernelMessageSink sink;
    return sink;
}

}  // namespace

void KernelMessageBox(LPCSTR text)
{
    if (Sink()) {
        Sink()(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text);
}

KernelMessageSink SetKernelMessageSink(KernelMessageSink sink) { return std::exchange(Sink(), std::move(sink)); }
