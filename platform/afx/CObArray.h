#pragma once
// Array of object pointers. It does not own its elements.
#include "AfxArray.h"

class CObArray : public CAfxArray<CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    // The count, then each element through the object stream, untyped: the user of the
    // elements checks their class. A load that fails part way deletes the objects that this
    // call created, also those its elements' records created, empties the array and rethrows.
    void Serialize(CArchive& ar) override;
    // Hands over every element and empties the array.
    void TakeApart(std::vector<CObject*>& parts) override;
};
