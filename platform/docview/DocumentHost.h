#pragma once
// What documents ask of the running program: the application object installs itself while it
// lives. Without one, a document records nothing beyond itself.
#include "AfxTypes.h"
#include "CString.h"

// A file that could not be opened or saved, as the framework found it: the first words of its
// message, the file, and why (empty when nobody said).
struct FileFailure {
    CString firstWords;
    CString path;
    CString reason;
};

class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;
    virtual void AddToRecentFileList(LPCSTR path) = 0;
    // Told of each file failure before the user is; true when the host tells of it itself and
    // the framework's message is left out.
    virtual bool OnFileFailure(const FileFailure& failure)
    {
        (void)failure;
        return false;
    }
};

void AfxSetDocumentHost(CDocumentHost* host);
CDocumentHost* AfxGetDocumentHost();
