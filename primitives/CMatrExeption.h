#pragma once
// The exception of the matrix and vector operations. It keeps only a short message: handlers
// catch it, fall back and never display the text.
#include "CException.h"

#include <cstddef>

class CMatrExeption : public CException {
public:
    static constexpr std::size_t kMaxMessage = 50;

    // Keeps the first kMaxMessage characters of text (a null text gives an empty message).
    explicit CMatrExeption(const char* text);
    ~CMatrExeption() override;

    const char* GetText() const { return message; }

private:
    char message[kMaxMessage + 1];  // room for the terminator of a text cut at kMaxMessage
};
