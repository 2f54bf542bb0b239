#pragma once
// Writing a whole file so that a failed write leaves the old file as it was.
#include <functional>

#include "CString.h"

class CFile;

// Appended to the target's name for the file the write fills first, in the target's folder so
// that the rename never crosses file systems.
inline constexpr char kSavingSuffix[] = ".saving";

// Has write fill "<path>.saving", a new file beside path, and renames it over path once write
// has returned and the file is closed. False when the temporary cannot be created or renamed;
// an exception from write or from the close goes on to the caller. On every failure the
// temporary is removed, so path is either the old file or the whole new one.
bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write);
