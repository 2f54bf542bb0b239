#pragma once
// The window layer's strings are Latin-1, as the stored files and resources have them; Qt's
// are Unicode.
#include <string>

#include <QString>

inline QString Latin1Text(const std::string& text) { return QString::fromLatin1(text.c_str()); }
