#pragma once
// The one way the kernel tells the user something outside an exception. Until a front end
// installs its own sink, texts go to the standard error stream.
#include <functional>

#include "AfxTypes.h"

using KernelMessageSink = std::function<void(LPCSTR text)>;

void KernelMessageBox(LPCSTR text);
// Installs a sink (an empty one restores the standard error stream); returns the previous one.
KernelMessageSink SetKernelMessageSink(KernelMessageSink sink);
