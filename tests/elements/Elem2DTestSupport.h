#pragma once
// Helpers shared by the 2D element tests.
#include <gtest/gtest.h>

#include <memory>

#include "CGeometryException.h"
#include "CMArc.h"

namespace elem2d_test {

inline void ExpectGeometryError(const CGeometryException& e, const char* message, const char* cls,
                                const char* op)
{
    EXPECT_STREQ(e.GetMessage(), message);
    EXPECT_STREQ(static_cast<LPCSTR>(e.m_className), cls);
    EXPECT_STREQ(static_cast<LPCSTR>(e.m_methodName), op);
}

// Runs f, which must throw CGeometryException, and checks the three texts.
template <class Fn>
void ExpectThrowsGeometry(Fn f, const char* message, const char* cls, const char* op, int code = 0)
{
    try {
        f();
        ADD_FAILURE() << "no exception for " << message;
    } catch (const CGeometryException& e) {
        ExpectGeometryError(e, message, cls, op);
        EXPECT_EQ(e.GetCode(), code);
    }
}

// An arc or segment that owns its two end points.
inline std::unique_ptr<CMArc> MakeArc(double x0, double y0, double x1, double y1, double k)
{
    auto arc = std::make_unique<CMArc>(CMLine::kOwnedPoints);
    arc->SetStart(x0, y0);
    arc->SetEnd(x1, y1);
    arc->curvature = k;
    return arc;
}

inline std::unique_ptr<CMLine> MakeLine(double x0, double y0, double x1, double y1)
{
    auto line = std::make_unique<CMLine>(CMLine::kOwnedPoints);
    line->SetStart(x0, y0);
    line->SetEnd(x1, y1);
    return line;
}

inline void ExpectPoint(const C2DPoint& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

}  // namespace elem2d_test
