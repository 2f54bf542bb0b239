#pragma once
// Why a file operation failed, in the words the user reads under the program's own and the
// file: every saver and loader tells the same failure the same way.
#include "CString.h"

class CException;

// The system's words for a file error that carries its number ("No space left on device", "Is
// a directory"), else the exception's own text (an archive's damaged record, a model the
// kernel refuses); empty for an exception with no text for the user.
CString FailureReason(const CException& failure);

// The text, and under it, on a line of its own, the reason; the text alone for a reason nobody
// gave, which is left out rather than guessed.
CString WithReasonUnder(const CString& text, const CString& reason);

// The reason of the exception being handled: a platform exception's as above, "Out of memory."
// for a failed allocation, empty for anything else. Only valid inside a catch block.
CString CurrentFailureReason() noexcept;
