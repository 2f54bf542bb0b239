#pragma once
// An interface identifier no element answers, for the tests of QueryInterface's refusals.
#include "Guid.h"

DEFINE_COM_GUID(IID_Unrelated, "{0F2B7E3A-1C44-4A1B-9D61-3E5B2C7A9F10}");
