#pragma once
// Common base of the 2D segment and the axial line: an element that knows whether it deletes
// its end points with itself.
#include "Elem.h"

class CLineElem : public CElem {
    DECLARE_SERIAL(CLineElem)

public:
    CLineElem() = default;

    virtual void Draw() {}

    void Serialize(CArchive& ar) override;
    CElem* CopyTo(CElem* target) const override;

    bool OwnsPoints() const { return ownsPoints != 0; }

protected:
    BYTE ownsPoints = 0;  // stored as one byte
};
