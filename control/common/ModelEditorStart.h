#pragma once
// Starts the model editor on a model file without waiting for it. The editor runs in its own
// folder with the model path as its one argument, exactly as given (no quoting, no shell); the
// host's working directory is never changed, and no child of the host outlives the start, so
// nothing is left for the host to reap.
#include "CString.h"

// What became of a start. Callers other than tests need not look: a failed start is not
// reported to the user, a missing folder is (by message box).
enum class EditorStart { Started, FolderMissing, SpawnFailed };

// The message for an editor folder that cannot be entered ("%s" stands for the folder).
inline constexpr const char* kEditorFolderMissing = "Directory %s does not exists";

EditorStart StartModelEditor(const CString& editorPath, const CString& modelPath);
