#pragma once
// Profile points over small axes for the point, record and COM tests.
#include <initializer_list>
#include <memory>

#include "CAxiBase.h"
#include "CPrPoint.h"
#include "ProfileTestSupport.h"

namespace prpoint_test {

using profile_test::MakeAxis;
using profile_test::SetKnotValues;

// A built point of the kind over axis with the knot values of both profiles given.
inline CPrPoint* MakePoint(CAxiBase& axis, int kind, std::initializer_list<double> first,
                           std::initializer_list<double> second)
{
    auto* p = new CPrPoint(kind, 0, &axis);
    p->Update(false);
    SetKnotValues(p->GetProfile(0), first);
    SetKnotValues(p->GetProfile(1), second);
    return p;
}

// Releases the owner's reference of a point made for a test.
struct PointReleaser {
    void operator()(CPrPoint* p) const { p->Release(); }
};
using PointPtr = std::unique_ptr<CPrPoint, PointReleaser>;

}  // namespace prpoint_test
