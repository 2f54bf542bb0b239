#pragma once
// How the File menu names a recent file: enough of its folder to tell it from a file of the
// same name elsewhere, in a bounded width.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The name alone for a file in workingFolder; else the whole path. A text longer than limit
// characters keeps the start of the path and the folders nearest the file, with "..." for the
// folders between ("/home/.../models/Model.glm"); a name that does not fit even so keeps its
// beginning and its end ("Long...name.glm"). Characters are counted and never cut through as
// Utf8Text shows them: well-formed UTF-8 as one character, any other byte as one of its own.
std::string RecentFileName(std::string_view path, std::string_view workingFolder, std::size_t limit);

// The names of a whole list, in its order, each as RecentFileName gives it, except where two
// would read alike: each of those then also keeps the folder where its path differs from the
// other's, leaving out folders nearer the file instead
// ("/home/.../customer-one/.../Model.glm"), within the same limit.
std::vector<std::string> RecentFileNames(const std::vector<std::string>& paths, std::string_view workingFolder,
                                         std::size_t limit);
