// The shared state-stack behaviour, run once for every class that embeds the stack.
#include "DrawParams.h"
#include "Frame.h"
#include "ModelContext.h"
#include "PointerTokens.h"
#include "StateStackContract.h"
#include "ViewVolume.h"

#include <array>
#include <cmath>

template <>
struct StateStackTraits<Frame> {
    static constexpr int kDefaultCapacity = 1;
    static void SetState(Frame& f, int k) {
        f.SetOrigin(k, 2.0 * k, 0);
        f.axes[0].Set(0, 1, 0);
        f.axes[1].Set(-1, 0, 0);
        f.RotateAboutOwnAxis(0.1 * k, 2);
    }
    // k when origin and axes hold state k, else -1.
    static int GetState(const Frame& f) {
        const int k = static_cast<int>(std::lround(f.origin.GetValue(1)));
        Frame expected;
        SetState(expected, k);
        return f == expected ? k : -1;
    }
};

template <>
struct StateStackTraits<CViewVolume> {
    static constexpr int kDefaultCapacity = 1;
    static void SetState(CViewVolume& v, int k) {
        const double ranges[6] = {-1.0 * k, 1.0 * k, -2.0 * k, 2.0 * k, -3.0 * k, 3.0 * k};
        v.SetRanges(ranges);
    }
    // k when both corners hold state k, else -1.
    static int GetState(const CViewVolume& v) {
        double r[6];
        v.GetRanges(r);
        const int k = static_cast<int>(std::lround(r[1]));
        CViewVolume expected;
        SetState(expected, k);
        return v.IsEqual(expected) ? k : -1;
    }
};

template <>
struct StateStackTraits<CModelContext> {
    static constexpr int kDefaultCapacity = 7;
    static void SetState(CModelContext& c, int k) {
        c.axiBase = Token<CAxiBase>(k);
        c.sectionAxiBase = Token<CSectionAxiBase>(k);
        c.morphism = Token<CBundleMorphism>(k);
        c.reserved = Token<void>(k);
        c.meshStep = 0.5 * k;
        c.tolerance = 0.25 * k;
        c.pixelStep = k + 3;
        c.resolution = 10 * k;
    }
    // k when every copied field holds state k, else -1.
    static int GetState(const CModelContext& c) {
        const int k = c.resolution / 10;
        const bool whole = c.axiBase == Token<CAxiBase>(k) && c.sectionAxiBase == Token<CSectionAxiBase>(k) &&
                           c.morphism == Token<CBundleMorphism>(k) && c.reserved == Token<void>(k) &&
                           c.meshStep == 0.5 * k && c.tolerance == 0.25 * k && c.pixelStep == k + 3;
        return whole ? k : -1;
    }
};

// State k writes k (or its low bit) into every field the stack saves, and reads back k only
// when all of them agree, so a partial restore shows.
template <>
struct StateStackTraits<CDrawParams> {
    static constexpr int kDefaultCapacity = 1;
    static void SetState(CDrawParams& p, int k) {
        const auto bit = static_cast<BYTE>(k & 1);
        p.m_nSymmetryIndex = k;
        p.m_nInteractionMode = k;
        p.m_nRenderType = k;
        p.m_nDrawStyle = k;
        p.SetRenderMode(k);
        p.m_bNaturalWinding = bit;
        p.m_bDrawingCopy = bit;
        p.m_bBlink = bit;
    }
    static int GetState(const CDrawParams& p) {
        CDrawParams expected;
        SetState(expected, p.m_nSymmetryIndex);
        const bool same = p.IsEqual(expected) && p.m_nDrawStyle == expected.m_nDrawStyle &&
                          p.m_bBlink == expected.m_bBlink;
        return same ? p.m_nSymmetryIndex : -1;
    }
};

using StateStackOwners = ::testing::Types<Frame, CViewVolume, CModelContext, CDrawParams>;
INSTANTIATE_TYPED_TEST_SUITE_P(Owners, StateStackContract, StateStackOwners);
