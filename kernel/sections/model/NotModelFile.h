#pragma once
// A file that is no model at all (a picture, a text, random bytes) fails to load as a damaged
// model does, most often for want of bytes that its first words seemed to promise. The user is
// told instead that the file is not a model file; a model that only ends early, or whose first
// section is of a class this build does not know, keeps the archive's own reason. The kernel's
// file load and the viewer's document judge a file the same way, here.
#include <functional>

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

// Whether file's first bytes have the shape of a model record's start: the section count, then
// the first section's class description (the new-class tag, a schema, and a name of printable
// characters and plausible length), or for no section the null current section. The class is
// judged by its shape alone, so that a class this build does not know, or one damaged byte in
// its name, is told by the archive as such. A file too short to hold even its first word (the
// section count, or the mark of a longer one) holds nothing of a model record and is no model:
// an empty file, or one of a single byte. A file that ends later, inside these bytes, could be a
// model cut short and counts as one. The file is read from its start, so only once the archive
// on it is done with it.
bool BeginsLikeModelRecord(CFile& file);

// Runs read, an archive's load of a model from file, and tells an archive failure on a file
// whose first bytes are no model record as the file being no model (CNotModelFileException);
// every other failure, and one on a file the archive reads from no CFile (null), goes on as it
// came.
void ReadModelRecord(CFile* file, const std::function<void()>& read);
