/*
 * Defines the runtime class record of the untyped pointer list.
 */
#include "CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
