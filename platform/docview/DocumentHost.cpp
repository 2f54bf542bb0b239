/*
 * Keeps one process-wide host pointer, null until set, without owning the host.
 */
#include "DocumentHost.h"

namespace {

CDocumentHost*& TheHost()
{
    static CDocumentHost* host = nullptr;
    return host;
}

}  // namespace

void AfxSetDocumentHost(CDocumentHost* host) { TheHost() = host; }

CDocumentHost* AfxGetDocumentHost() { return TheHost(); }
