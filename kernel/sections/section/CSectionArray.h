#pragma once
// The children of a section. The array holds one COM reference to each child, which the owning
// section releases when it is destroyed; the array itself neither adds nor drops references.
#include "CObArray.h"

class CSection;

class CSectionArray : public CObArray {
public:
    CSectionArray() = default;
    CSectionArray(const CSectionArray&) = delete;
    CSectionArray& operator=(const CSectionArray&) = delete;

    CSection* GetSection(int index) const;
    // -1 when the section is not in the array.
    int Find(const CSection* section) const;
    // False when the section is not in the array.
    bool Remove(const CSection* section);

    // The count, then each child as a tagged object. A loaded child must be a section that this
    // record created: a reference to an object read earlier would give it a second owner.
    void Serialize(CArchive& ar) override;
};
