/*
 * Copies the registered values into the record, keeping only the low eight bits of b and d.
 */
#include "SectionKindInfo.h"

SectionKindInfo::SectionKindInfo(LPCSTR typeName, int a, int b, int c, int d)
    : m_typeName(typeName),
      m_b(static_cast<BYTE>(b)),
      m_c(c),
      m_a(a),
      m_d(static_cast<BYTE>(d)),
      m_valid(1)
{
}
