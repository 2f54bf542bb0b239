#pragma once
// The file of the loaded module (program or shared library) that holds an address: what the
// platform's GetModuleFileName gives for a module handle. Empty when the address belongs to
// no loaded file.
#include <string>

std::string ModuleFilePathOf(const void* address);
