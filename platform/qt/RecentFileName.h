#pragma once
// How the File menu names a recent file: enough of its folder to tell it from a file of the
// same name elsewhere, in a bounded width.
#include <cstddef>
#include <string>
#include <string_view>

// The name alone for a file in workingFolder; else the whole path. A text longer than limit
// characters (UTF-8 characters, never cut through) keeps the start of the path and the folders
// nearest the file, with "..." for the folders between ("/home/.../models/Model.glm"); a name
// that does not fit even so keeps its beginning and its end ("Long...name.glm").
std::string RecentFileName(std::string_view path, std::string_view workingFolder, std::size_t limit);
