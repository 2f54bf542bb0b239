// The shared state-stack behaviour, run once for every class that embeds the stack.
#include "ModelContext.h"
#include "StateStackContract.h"
#include "ViewVolume.h"

#include <array>
#include <cmath>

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

namespace {

// Distinct addresses to publish as the context's pointers; they are never dereferenced.
std::array<char, 16> g_tokens;

template <class P>
P* Token(int k) {
    return reinterpret_cast<P*>(&g_tokens[static_cast<std::size_t>(k)]);
}

}  // namespace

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

using StateStackOwners = ::testing::Types<CViewVolume, CModelContext>;
INSTANTIATE_TYPED_TEST_SUITE_P(Owners, StateStackContract, StateStackOwners);
