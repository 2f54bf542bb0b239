/*
 * Writes each field as zero-padded upper-case hex, so the text has a fixed length and ParseGuid
 * reads the same identifier back.
 */
#include "Guid.h"

#include <cstdio>

std::string FormatGuid(REFGUID g)
{
    char text[com_detail::kGuidTextLength + 1];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                  static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}
