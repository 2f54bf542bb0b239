#pragma once
// Array of bytes; serialised as the count and then the raw bytes.
#include "AfxArray.h"

class CByteArray : public CAfxArray<BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
    void Serialize(CArchive& ar) override;
};
