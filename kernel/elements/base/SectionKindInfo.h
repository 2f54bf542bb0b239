#pragma once
// The registry's per-kind record of a section class: the class's short type name and the four
// values registered with it. Nothing reads the values back; they are kept as registered.
#include "AfxTypes.h"
#include "CString.h"
#include "ElemComBase.h"

class SectionKindInfo : public ElemComBase {
public:
    // The defaults are the values registered for the general 3D section.
    SectionKindInfo() = default;
    SectionKindInfo(LPCSTR typeName, int a, int b, int c, int d);
    ~SectionKindInfo() override = default;

    CString m_typeName;
    BYTE m_b = 1;
    int m_c = 3;
    int m_a = 2;
    BYTE m_d = 1;
    BYTE m_valid = 1;
};
