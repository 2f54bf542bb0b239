/*
 * Checks an exception that keeps a message of at most fifty characters, turns a null text into an
 * empty one and can still be told apart when caught as its base class.
 */
#include <gtest/gtest.h>

#include <string>

#include "CMatrExeption.h"

TEST(CMatrExeption, KeepsAtMostFiftyCharacters)
{
    // The longest text kept whole; with five more characters the same fifty remain.
    const std::string fifty(50, 'x');
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {"", ""},
        {"short", "short"},
        {fifty, fifty},
        {fifty + "12345", fifty},
        {"Complanar normal in SMat::GetAngleOriented(SMat&,SMat&)", "Complanar normal in SMat::GetAngleOriented(SMat&,S"},
    };
    for (const auto& c : cases) {
        const CMatrExeption e(c.text.c_str());
        EXPECT_EQ(std::string(e.GetText()), c.kept) << c.text;
    }
}

TEST(CMatrExeption, NullTextGivesEmptyMessage)
{
    const CMatrExeption e(nullptr);
    EXPECT_STREQ(e.GetText(), "");
}

TEST(CMatrExeption, UsesTheExceptionBaseRuntimeClass)
{
    const CMatrExeption e("x");
    // The runtime class is that of the base, so IsKindOf cannot single this type out; the catch
    // block further down uses dynamic_cast instead.
    EXPECT_EQ(e.GetRuntimeClass(), RUNTIME_CLASS(CException));
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
}

TEST(CMatrExeption, CaughtThroughTheBaseKeepsItsText)
{
    try {
        throw CMatrExeption("Zro vector in SMat::Angle()");
    } catch (const CException& e) {
        const auto* matrix = dynamic_cast<const CMatrExeption*>(&e);
        ASSERT_NE(matrix, nullptr);
        EXPECT_STREQ(matrix->GetText(), "Zro vector in SMat::Angle()");
    }
}
