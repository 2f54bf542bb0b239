#pragma once
// A file that is no model at all (a picture, a text, random bytes) fails to load as a damaged
// model does, most often for want of bytes that its first words seemed to promise. The user is
// told instead that the file is not a model file; a model that only ends early keeps the
// archive's own reason.
#include "CArchiveException.h"

class CFile;

// The archive's refusal of a file whose first bytes are no model record. Its cause stays the
// archive's generic one: nothing in the file was read as far as a record's own failure.
class CNotModelFileException : public CArchiveException {
public:
    static constexpr const char* kReason = "The file is not a model file: its first bytes are no model record.";

    CNotModelFileException();
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const override;
};

// Whether file's first bytes could start a model record: the section count, then the first
// section's class description, or for no section the null current section. A file that ends
// inside these bytes could be a model cut short and counts as one; an empty file does not. The
// file is read from its start, so only once the archive on it is done with it.
bool BeginsLikeModelRecord(CFile& file);
