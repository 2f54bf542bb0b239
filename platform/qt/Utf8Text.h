#pragma once
// Texts that carry the names of files. The system gives paths as UTF-8 bytes, while the window
// layer's own texts are Latin-1 (Latin1Text.h), and a window title or a message joins the two.
// Such a text is shown as a name read from a model file is (Utf16FromUtf8): well-formed UTF-8 as
// the characters it encodes, any other byte as its Latin-1 character. Only for showing: a text that
// a widget hands back (an edit's) is not one of these and keeps Latin1Text's round trip.
#include <string>

#include <QString>

#include "TextConversion.h"

inline QString Utf8Text(const std::string& text) { return QString::fromStdU16String(Utf16FromUtf8(text)); }
