#pragma once
// List of object pointers. It does not own its elements.
#include "AfxList.h"

class CObList : public CAfxList<CObject*> {
    DECLARE_SERIAL(CObList)
public:
    CObList() = default;
    // As CObArray: the count, then each element untyped. A load that fails part way deletes
    // the objects that this call created, also those its elements' records created, removes
    // what it appended and rethrows.
    void Serialize(CArchive& ar) override;
    // Hands over every element and empties the list.
    void TakeApart(std::vector<CObject*>& parts) override;
};
