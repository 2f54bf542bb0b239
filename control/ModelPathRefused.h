#pragma once
// The refusal of a ModelPath whose file the control could not read, with the reason the user
// was told, so that the host can read it too.
#include <stdexcept>
#include <string>

#include "CString.h"

class CModelPathRefused : public std::runtime_error {
public:
    // told: what the file routine told the user, empty when it told nothing.
    CModelPathRefused(const std::string& told, const CString& path) : std::runtime_error(Reason(told, path)) {}

private:
    static std::string Reason(const std::string& told, const CString& path)
    {
        if (!told.empty()) return told;
        return std::string("The model file could not be read: ") + static_cast<LPCSTR>(path);
    }
};
