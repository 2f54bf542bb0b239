/*
 * Tests a context of model pointers and drawing values that can be saved on a stack, published to
 * process-wide variables and restored by scope objects. ApplyGlobals writes g_currentResolution,
 * so the fixture saves that value and the status sink before a test and puts them back afterwards.
 * The process-wide g_modelContext is not covered by the fixture; the tests that change it do so
 * inside a scope that restores it. Pointers are tokens that are compared but not followed, which
 * keeps the tests free of real model objects.
 */
#include "ModelContext.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

#include "PointerTokens.h"

namespace {

// Tokens need to differ only within one pointer type. Token<CSectionAxiBase>(1) has the same
// address as kA, which does no harm because the two go into different fields.
CAxiBase* const kA = Token<CAxiBase>(1);
CAxiBase* const kB = Token<CAxiBase>(2);
CAxiBase* const kC = Token<CAxiBase>(3);
CAxiBase* const kOriginal = Token<CAxiBase>(4);

// Every test leaves the process-wide values as it found them.
class ModelContextTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so one broken test does not pass its resolution or sink
    // on to the next.
    void TearDown() override {
        g_currentResolution = savedResolution;
        CModelContext::SetStatusSink(savedSink);
    }

    // These members are initialised when the fixture is built, before the test body runs.
    const int savedResolution = g_currentResolution;
    // SetStatusSink returns the sink it replaces, so this one call both saves the old sink and
    // starts the test without one.
    const CModelContext::StatusSink savedSink = CModelContext::SetStatusSink(nullptr);
};

// Three defaults are not zero: pixelStep is 3, resolution is -1 and flags is 1. Clearing a context
// to zeros would therefore not make it a default one.
void ExpectDefaults(const CModelContext& c) {
    EXPECT_EQ(c.axiBase, nullptr);
    EXPECT_EQ(c.sectionAxiBase, nullptr);
    EXPECT_EQ(c.morphism, nullptr);
    EXPECT_EQ(c.reserved, nullptr);
    EXPECT_EQ(c.meshStep, 0.0);
    EXPECT_EQ(c.tolerance, 0.0);
    EXPECT_EQ(c.pixelStep, 3);
    EXPECT_EQ(c.resolution, -1);
    EXPECT_EQ(c.flags, 1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.exceptionCaught, 0);
    EXPECT_EQ(c.prevAxiBase, nullptr);
    EXPECT_EQ(c.statusWnd, nullptr);
}

TEST_F(ModelContextTest, NewContextHasTheDefaults) {
    CModelContext c;
    ExpectDefaults(c);
    // A capacity of -1 means that no stack has been allocated yet; the first push creates one with
    // room for seven copies.
    EXPECT_EQ(c.GetStateCapacity(), -1);
    c.PushState();
    EXPECT_EQ(c.GetStateCapacity(), 7);
}

// Read by dynamic initialisers, which may run before those of any other file: constant
// initialisation makes the published values right even then.
const int g_resolutionAtStartUp = g_currentResolution;
const double g_meshStepAtStartUp = g_modelContext.meshStep;

TEST_F(ModelContextTest, PublishedValuesAreReadyBeforeStartUpCode) {
    EXPECT_EQ(g_resolutionAtStartUp, -1);
    EXPECT_EQ(g_meshStepAtStartUp, 0.0);
}

// Nothing in this program changes the process-wide context before main, and every test here
// restores what it changes.
TEST_F(ModelContextTest, ProcessWideValuesStartAtTheirDefaults) {
    ExpectDefaults(g_modelContext);
    EXPECT_EQ(g_modelContext.GetStateCount(), 0);
    EXPECT_EQ(g_currentResolution, -1);
}

TEST_F(ModelContextTest, CopyFieldsCarriesThePublishedValuesOnly) {
    CModelContext from;
    // Every field gets a value that differs from its default, so a field that was copied can be
    // told from one that was not.
    from.axiBase = kA;
    from.sectionAxiBase = Token<CSectionAxiBase>(5);
    from.morphism = Token<CBundleMorphism>(6);
    from.reserved = Token<void>(7);
    from.meshStep = 0.5;
    from.tolerance = 1e-3;
    from.pixelStep = 9;
    from.resolution = 40;
    from.flags = 5;
    from.status = 2;
    from.exceptionCaught = 1;
    from.prevAxiBase = kB;
    from.statusWnd = Token<CWnd>(1);

    // Both functions have the same signature and must meet the same expectations, so a member
    // pointer runs each of them on a fresh target.
    for (const auto& copy : {&CModelContext::CopyFields, &CModelContext::Assign}) {
        CModelContext to;
        (to.*copy)(from);
        // IsEqual covers just the four pointers, so the numeric fields need their own checks
        // below.
        EXPECT_TRUE(to.IsEqual(from));
        EXPECT_EQ(to.meshStep, 0.5);
        EXPECT_EQ(to.tolerance, 1e-3);
        EXPECT_EQ(to.pixelStep, 9);
        EXPECT_EQ(to.resolution, 40);
        // The flags, status, exception mark, previous base and status window belong to the
        // individual context and keep their defaults in the target.
        EXPECT_EQ(to.flags, 1);
        EXPECT_EQ(to.status, 0);
        EXPECT_EQ(to.exceptionCaught, 0);
        EXPECT_EQ(to.prevAxiBase, nullptr);
        EXPECT_EQ(to.statusWnd, nullptr);
    }
}

TEST_F(ModelContextTest, EqualityLooksAtTheFourPointersOnly) {
    struct Case {
        const char* field;
        std::function<void(CModelContext&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"axiBase", [](CModelContext& c) { c.axiBase = kA; }, false},
        {"sectionAxiBase", [](CModelContext& c) { c.sectionAxiBase = Token<CSectionAxiBase>(1); }, false},
        {"morphism", [](CModelContext& c) { c.morphism = Token<CBundleMorphism>(1); }, false},
        {"reserved", [](CModelContext& c) { c.reserved = Token<void>(1); }, false},
        {"meshStep", [](CModelContext& c) { c.meshStep = 2.0; }, true},
        {"tolerance", [](CModelContext& c) { c.tolerance = 2.0; }, true},
        {"pixelStep", [](CModelContext& c) { c.pixelStep = 5; }, true},
        {"resolution", [](CModelContext& c) { c.resolution = 12; }, true},
        {"prevAxiBase", [](CModelContext& c) { c.prevAxiBase = kA; }, true},
    };
    // A new pair for each case means that exactly one field differs. Comparing in both directions
    // shows that the result does not depend on which side changed.
    for (const Case& c : cases) {
        CModelContext a, b;
        c.change(b);
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.field;
        EXPECT_EQ(b.IsEqual(a), c.equal) << c.field;
    }
}

TEST_F(ModelContextTest, PopAndApplyBringsBackValuesAndThePublishedResolution) {
    CModelContext c;
    c.resolution = 20;
    c.meshStep = 0.25;
    // Publishing comes before the push here, but PopAndApply does not rely on that: it publishes
    // the resolution it has just restored.
    c.ApplyGlobals();
    c.PushState();
    c.resolution = 50;
    c.meshStep = 0.1;
    c.ApplyGlobals();
    EXPECT_EQ(g_currentResolution, 50);
    // One call does both steps: the fields return to 20 and 0.25, and g_currentResolution goes
    // from 50 to 20 without another ApplyGlobals.
    c.PopAndApply();
    EXPECT_EQ(c.resolution, 20);
    EXPECT_EQ(c.meshStep, 0.25);
    EXPECT_EQ(g_currentResolution, 20);
    EXPECT_EQ(c.GetStateCount(), 0);
}

// The process-wide step is the process-wide context's own: publishing another context's values
// does not touch it, and a section's bracket brings it back with the rest.
TEST_F(ModelContextTest, TheCurrentMeshStepIsTheProcessWideContexts) {
    const double before = g_modelContext.meshStep;
    CModelContext other;
    other.meshStep = 7.0;
    // Publishing from another context must not write its step of 7.0 into g_modelContext.
    other.ApplyGlobals();
    EXPECT_EQ(g_modelContext.meshStep, before);
    // The scope without an argument works on g_modelContext. The exception leaves through its
    // destructor, so the step is back before the check after this block.
    EXPECT_THROW(
        {
            ModelContextScope scope;
            g_modelContext.meshStep = 0.05;
            g_modelContext.ApplyGlobals();
            EXPECT_EQ(g_modelContext.meshStep, 0.05);
            throw std::runtime_error("mesh failed");
        },
        std::runtime_error);
    EXPECT_EQ(g_modelContext.meshStep, before);
}

TEST_F(ModelContextTest, RestoreIfChangedIgnoresValuesOutsideTheCompare) {
    CModelContext c;
    c.resolution = 20;
    c.PushState();
    c.resolution = 30;
    // Only the resolution differs and the comparison does not look at it, so nothing is restored
    // and the saved copy stays on the stack. A caller that gets false still has that copy to pop
    // or drop.
    EXPECT_FALSE(c.RestoreIfChanged());
    EXPECT_EQ(c.resolution, 30);
    EXPECT_EQ(c.GetStateCount(), 1);
    c.morphism = Token<CBundleMorphism>(2);
    // Once a compared pointer differs, the whole copy comes back, including the resolution that
    // could not trigger the restore by itself.
    EXPECT_TRUE(c.RestoreIfChanged());
    EXPECT_EQ(c.resolution, 20);
    EXPECT_EQ(c.morphism, nullptr);
}

TEST_F(ModelContextTest, ResetKeepsDrawingValuesAndDiscardsSavedCopies) {
    CModelContext c;
    // Two saved copies make sure that Reset empties the stack and does not merely pop one level.
    c.PushState();
    c.PushState();
    c.axiBase = kA;
    c.sectionAxiBase = Token<CSectionAxiBase>(1);
    c.morphism = Token<CBundleMorphism>(1);
    c.meshStep = 3.0;
    c.tolerance = 0.1;
    c.resolution = 8;
    c.status = 2;
    c.exceptionCaught = 1;
    c.pixelStep = 5;
    c.flags = 4;
    c.Reset();
    CModelContext defaults;
    EXPECT_TRUE(c.IsEqual(defaults));
    EXPECT_EQ(c.meshStep, 0.0);
    EXPECT_EQ(c.tolerance, 0.0);
    EXPECT_EQ(c.resolution, -1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.exceptionCaught, 0);
    EXPECT_EQ(c.pixelStep, 5);
    EXPECT_EQ(c.flags, 4);
    EXPECT_EQ(c.GetStateCount(), 0);
    EXPECT_EQ(c.GetStateCapacity(), 7);  // the array is kept for the next push
}

TEST_F(ModelContextTest, ResetAndApplyPublishesTheDefaults) {
    CModelContext c;
    c.resolution = 8;
    c.meshStep = 3.0;
    // Publishing 8 first makes the later -1 meaningful: it can only come from ResetAndApply.
    c.ApplyGlobals();
    c.ResetAndApply();
    EXPECT_EQ(g_currentResolution, -1);
    EXPECT_EQ(c.meshStep, 0.0);
}

// The one-level bracket: each step, what it returns and what it leaves.
TEST_F(ModelContextTest, SetAndRestoreAxiBaseKeepOneLevel) {
    enum Op { Set, Restore };
    struct Step {
        Op op;
        CAxiBase* argument;
        CAxiBase* returned;
        CAxiBase* axiBase;
        CAxiBase* prevAxiBase;
    };
    // The rows act on one context in sequence, so their order matters. Setting kB returns kA and
    // keeps it in prevAxiBase; the first restore brings kA back and empties that slot, so the
    // second restore yields null.
    const Step steps[] = {
        {Set, kA, nullptr, kA, nullptr},
        {Set, kB, kA, kB, kA},
        {Restore, nullptr, kA, kA, nullptr},
        {Restore, nullptr, nullptr, nullptr, nullptr},  // the second level was never kept
    };
    CModelContext c;
    int index = 0;
    for (const Step& s : steps) {
        CAxiBase* const returned = s.op == Set ? c.SetAxiBase(s.argument) : c.RestoreAxiBase();
        EXPECT_EQ(returned, s.returned) << "step " << index;
        EXPECT_EQ(c.axiBase, s.axiBase) << "step " << index;
        EXPECT_EQ(c.prevAxiBase, s.prevAxiBase) << "step " << index;
        ++index;
    }
}

TEST_F(ModelContextTest, AxiBaseScopesNest) {
    CModelContext c;
    c.axiBase = kOriginal;
    {
        AxiBaseScope outer(c, kA);
        EXPECT_EQ(c.axiBase, kA);
        {
            AxiBaseScope inner(c, kB);
            EXPECT_EQ(c.axiBase, kB);
            {
                // Every scope keeps the base it replaced, so three levels unwind as kC, kB, kA and
                // then kOriginal, which a single saved slot could not do.
                AxiBaseScope innermost(c, kC);
                EXPECT_EQ(c.axiBase, kC);
            }
            EXPECT_EQ(c.axiBase, kB);
        }
        EXPECT_EQ(c.axiBase, kA);
    }
    EXPECT_EQ(c.axiBase, kOriginal);
    EXPECT_EQ(c.prevAxiBase, nullptr);
}

TEST_F(ModelContextTest, AxiBaseScopeRestoresWhenAnExceptionPasses) {
    CModelContext c;
    c.axiBase = kOriginal;
    // A saved base is already present, so the test also shows that the scopes give back
    // prevAxiBase and not just axiBase.
    c.prevAxiBase = kC;
    EXPECT_THROW(
        {
            AxiBaseScope outer(c, kA);
            AxiBaseScope inner(c, kB);
            throw std::runtime_error("evaluation failed");
        },
        std::runtime_error);
    // Unwinding destroys inner before outer: the base goes from kB to kA and then to kOriginal.
    // The opposite order would end on kA.
    EXPECT_EQ(c.axiBase, kOriginal);
    EXPECT_EQ(c.prevAxiBase, kC);
}

// A scope inside an old-style bracket leaves that bracket's saved base for its restore.
TEST_F(ModelContextTest, AxiBaseScopeInsideTheOneLevelBracket) {
    CModelContext c;
    c.axiBase = kOriginal;
    c.SetAxiBase(kA);
    {
        AxiBaseScope inner(c, kB);
    }
    EXPECT_EQ(c.axiBase, kA);
    // RestoreAxiBase returns the base it makes current. It is still kOriginal here, although the
    // scope replaced and restored the base in between.
    EXPECT_EQ(c.RestoreAxiBase(), kOriginal);
    EXPECT_EQ(c.axiBase, kOriginal);
}

TEST_F(ModelContextTest, AxiBaseScopeDefaultsToTheProcessWideContext) {
    CAxiBase* const before = g_modelContext.axiBase;
    {
        AxiBaseScope scope(kA);
        EXPECT_EQ(g_modelContext.axiBase, kA);
    }
    EXPECT_EQ(g_modelContext.axiBase, before);
}

TEST_F(ModelContextTest, ModelContextScopeRepublishesTheCallersContext) {
    CModelContext c;
    c.resolution = 6;
    c.meshStep = 0.5;
    c.ApplyGlobals();
    EXPECT_THROW(
        {
            ModelContextScope scope(c);
            c.resolution = 60;
            c.meshStep = 0.05;
            c.axiBase = kA;
            c.ApplyGlobals();
            throw std::runtime_error("build failed");
        },
        std::runtime_error);
    // The scope restores the fields and publishes them again, so g_currentResolution falls from 60
    // to 6 during unwinding. The count of 0 shows that its saved copy is gone from the stack.
    EXPECT_EQ(c.resolution, 6);
    EXPECT_EQ(c.axiBase, nullptr);
    EXPECT_EQ(g_currentResolution, 6);
    EXPECT_EQ(c.meshStep, 0.5);
    EXPECT_EQ(c.GetStateCount(), 0);
}

struct StatusCall {
    CWnd* window;
    UINT id;
};
// The sink is a plain function without state of its own, so it records into this file-level list,
// which the test clears before each case.
std::vector<StatusCall> g_statusCalls;

void RecordStatus(CWnd* window, UINT id) {
    g_statusCalls.push_back({window, id});
}

TEST_F(ModelContextTest, ShowStatusNeedsBothAWindowAndASink) {
    CWnd* const window = Token<CWnd>(3);
    struct Case {
        bool window;
        bool sink;
        bool shown;
    };
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        g_statusCalls.clear();
        CModelContext context;
        context.statusWnd = c.window ? window : nullptr;
        CModelContext::SetStatusSink(c.sink ? &RecordStatus : nullptr);
        context.ShowStatus(13000);
        // An assertion and not an expectation, because the lines below index the first entry and
        // would read past an empty list.
        ASSERT_EQ(g_statusCalls.size(), c.shown ? 1u : 0u) << c.window << c.sink;
        if (c.shown) {
            EXPECT_EQ(g_statusCalls[0].window, window);
            EXPECT_EQ(g_statusCalls[0].id, 13000u);
        }
    }
    // The last case installed RecordStatus, so removing the sink has to hand back that function.
    EXPECT_EQ(CModelContext::SetStatusSink(nullptr), &RecordStatus);
}

}  // namespace
