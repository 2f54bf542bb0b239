#pragma once
// List of untyped pointers. It does not own its elements and is not serialisable.
#include "AfxList.h"

class CPtrList : public CAfxList<void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    CPtrList() = default;
};
