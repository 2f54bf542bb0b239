/*
 * Copies at most 50 characters into a zeroed buffer, keeping the terminator.
 */
#include "CMatrExeption.h"

#include <cstring>

CMatrExeption::CMatrExeption(const char* text) : message{}
{
    if (text != nullptr) std::strncpy(message, text, kMaxMessage);
}

CMatrExeption::~CMatrExeption() = default;
