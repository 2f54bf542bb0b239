/*
 * Checks a strip of curves joined end to end by knots, where n curves need n + 1 knots. Resize
 * creates the curves and knots, the curves then receive their elements, and LinkKnots finally
 * points the knots at the elements' end points; that order matters because LinkKnots reads the
 * elements.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AxiPoint3D.h"
#include "CLnPoint.h"
#include "CLnPointStrip.h"
#include "SurfaceCurveTestSupport.h"

namespace {

// Collects the addresses of all curves and knots, so that two snapshots are equal only if the same
// objects are still in place.
std::vector<const CObject*> Objects(const CLnPointStrip& s)
{
    std::vector<const CObject*> all;
    for (int i = 0; i < s.GetCurveCount(); ++i) all.push_back(s.GetCurve(i));
    for (int i = 0; i < s.GetKnotCount(); ++i) all.push_back(s.GetKnot(i));
    return all;
}

// Gives every curve of the strip straight elements of its own interval (points owned by them).
void Attach(CLnPointStrip& s)
{
    for (int i = 0; i < s.GetCurveCount(); ++i) {
        // Created as raw pointers; the true passed to SetElements below hands them over to the
        // curve.
        auto* x = CreateAxiElement(0, CAxiPointBase::kRealKind, i, CAxiLine::kOwnedPoints);
        auto* y = CreateAxiElement(0, CAxiPointBase::kRealKind, i, CAxiLine::kOwnedPoints);
        s.GetCurve(i)->SetElements(x, y, true);
    }
}

}  // namespace

TEST(CLnPointStripTest, ResizeMakesCurvesBetweenNeighbouringKnots)
{
    CLnPointStrip s;
    EXPECT_EQ(s.GetCurveCount(), 0);
    s.Resize(3);
    ASSERT_EQ(s.GetCurveCount(), 3);
    ASSERT_EQ(s.GetKnotCount(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.GetCurve(i)->GetBeginKnot(), s.GetKnot(i));
        EXPECT_EQ(s.GetCurve(i)->GetEndKnot(), s.GetKnot(i + 1));
    }
    const auto before = Objects(s);
    // Resizing to the current size must keep the objects, since curves and callers hold pointers
    // to the knots.
    s.Resize(3);
    EXPECT_EQ(Objects(s), before);
    s.Resize(1);
    EXPECT_EQ(s.GetCurveCount(), 1);
    EXPECT_EQ(s.GetKnotCount(), 2);
    // Even without curves, one knot remains.
    s.Resize(0);
    EXPECT_EQ(s.GetCurveCount(), 0);
    EXPECT_EQ(s.GetKnotCount(), 1);
    EXPECT_THROW(s.GetCurve(0), std::out_of_range);
}

// Knot i takes the start points of curve i. The last knot has no curve after it, so it takes the
// end points of the last curve: knot 2 from curve 1 here.
TEST(CLnPointStripTest, LinkKnotsPairsTheCurvesEndPoints)
{
    CLnPointStrip s;
    s.Resize(2);
    Attach(s);
    s.LinkKnots();
    for (int i = 0; i < 2; ++i) {
        const CLnPoint& c = *s.GetCurve(i);
        EXPECT_EQ(s.GetKnot(i)->first, c.GetXElement()->GetStart());
        EXPECT_EQ(s.GetKnot(i)->second, c.GetYElement()->GetStart());
        EXPECT_EQ(c.GetBeginKnot(), s.GetKnot(i));
        EXPECT_EQ(c.GetEndKnot(), s.GetKnot(i + 1));
    }
    EXPECT_EQ(s.GetKnot(2)->first, s.GetCurve(1)->GetXElement()->GetEnd());
    EXPECT_EQ(s.GetKnot(2)->second, s.GetCurve(1)->GetYElement()->GetEnd());
}

// Tries the last knot and then the first, so a check that skips either end of the knot list would
// fail.
TEST(CLnPointStripTest, ModifiedWhenAnyKnotIs)
{
    CLnPointStrip s;
    s.Resize(2);
    Attach(s);
    s.LinkKnots();
    EXPECT_FALSE(s.IsModified());
    s.GetKnot(2)->SetModified(true);
    EXPECT_TRUE(s.IsModified());
    s.GetKnot(2)->SetModified(false);
    s.GetKnot(0)->SetModified(true);
    EXPECT_TRUE(s.IsModified());
}

TEST(CLnPointStripTest, SelectionAndTableResetReachEveryCurve)
{
    CLnPointStrip s;
    s.Resize(3);
    s.SetSelected(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.GetCurve(i)->IsSelected());
    // A curve's reset reports false, so the strip's does too.
    EXPECT_FALSE(s.ResetParamTables());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.GetCurve(i)->IsTableBuilt());
}
