#pragma once
// The COM vocabulary of the kernel's interfaces: result codes, identifiers, the root interface,
// counted strings and the two conventions for string results.
#include "Bstr.h"
#include "ComGuard.h"
#include "ComBool.h"
#include "ComString.h"
#include "Guid.h"
#include "HResult.h"
#include "IUnknown.h"
#include "TextConversion.h"
