#include "GLBusyFlag.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(GLBusyFlagTest, ModuleFlagStartsClearAndIsShared) {
    EXPECT_FALSE(g_glBusyFlag.IsSet());
    g_glBusyFlag.Set();
    EXPECT_TRUE(g_glBusyFlag.IsSet());
    EXPECT_EQ(g_glBusyFlag.m_nBusy, 1);
    g_glBusyFlag.Clear();
    EXPECT_FALSE(g_glBusyFlag.IsSet());
}

TEST(GLBusyFlagTest, FreshFlagIsClear) {
    const CGLBusyFlag flag;
    EXPECT_EQ(flag.m_nBusy, 0);
}

TEST(GLBusyFlagTest, ScopeSetsAndRestoresEvenOnException) {
    CGLBusyFlag flag;
    try {
        CGLBusyFlag::Scope busy(flag);
        EXPECT_TRUE(flag.IsSet());
        throw std::runtime_error("render failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(flag.IsSet());
}

TEST(GLBusyFlagTest, NestedScopeLeavesTheOuterOneSet) {
    CGLBusyFlag flag;
    {
        CGLBusyFlag::Scope outer(flag);
        { CGLBusyFlag::Scope inner(flag); }
        EXPECT_TRUE(flag.IsSet());
    }
    EXPECT_FALSE(flag.IsSet());
}

// Compiles only while a flag is constant-initialised, which keeps the module flag clear for
// constructors of other static objects, whatever their order.
constinit CGLBusyFlag g_staticFlag;

TEST(GLBusyFlagTest, StaticFlagIsClearBeforeMain) {
    EXPECT_FALSE(g_staticFlag.IsSet());
}

}  // namespace
