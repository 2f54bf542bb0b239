#pragma once
// Array of DWORDs; serialised as the count and then the values, four bytes each.
#include "AfxArray.h"

class CDWordArray : public CAfxArray<DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
    void Serialize(CArchive& ar) override;
};
