#pragma once
// One knot of an axial base: an axial position and its kind. The element's modified byte marks
// a knot whose position was edited, so that every axial point standing on it reports a change.
#include "Elem.h"

class CAxiKnot : public CElem {
    DECLARE_SERIAL(CAxiKnot)

public:
    // The only kind this system writes.
    static constexpr char kDefaultType = '1';

    CAxiKnot() = default;
    explicit CAxiKnot(double z) : z(z) {}
    // Copies the position, the kind and the modified byte.
    CAxiKnot(const CAxiKnot& other);
    CAxiKnot& operator=(const CAxiKnot&) = delete;

    // z first, then the kind byte.
    void Serialize(CArchive& ar) override;

    char type = kDefaultType;
    double z = 0.0;
};
