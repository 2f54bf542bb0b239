#pragma once
// What documents ask of the running program: the application object installs itself while it
// lives. Without one, a document records nothing beyond itself.
#include "AfxTypes.h"

class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;
    virtual void AddToRecentFileList(LPCSTR path) = 0;
};

void AfxSetDocumentHost(CDocumentHost* host);
CDocumentHost* AfxGetDocumentHost();
