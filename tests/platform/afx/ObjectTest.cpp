/*
 * Checks class identity at run time and the error texts of exceptions, both through base-class
 * references, as code that catches or creates objects by name would use them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "ArchiveTestClasses.h"
#include "CArchiveException.h"
#include "CException.h"
#include "CFileException.h"

TEST(RuntimeClass, ExceptionDerivesFromObject)
{
    CException e;
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(e.IsSerializable());
}

TEST(RuntimeClass, KindTestsFollowTheBaseChain)
{
    CTestDerivedNode derived;
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CTestNode)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(derived.IsKindOf(RUNTIME_CLASS(CFixedItem)));
    EXPECT_TRUE(derived.IsSerializable());
    EXPECT_EQ(CRuntimeClass::FromName("CTestDerivedNode"), RUNTIME_CLASS(CTestDerivedNode));
    // The object is made from its name alone and belongs to the caller, so it is deleted below
    // through the base pointer.
    CObject* made = CRuntimeClass::CreateObject("CTestDerivedNode");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTestDerivedNode)));
    delete made;
}

TEST(Exceptions, ThrownByValueAndCaughtAsTheBaseWithTheirText)
{
    const int causes[] = {CArchiveException::endOfFile, CArchiveException::badClass,
                          CArchiveException::badSchema, CArchiveException::badIndex};
    // A set drops repeats: if two of the four causes shared a text, it would end with three
    // entries.
    std::set<std::string> texts;
    for (int cause : causes) {
        try {
            throw CArchiveException(cause);
        } catch (const CException& e) {
            // Must hold before the static_cast below, which checks nothing itself.
            ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CArchiveException)));
            EXPECT_EQ(static_cast<const CArchiveException&>(e).m_cause, cause);
            char text[255];
            ASSERT_TRUE(e.GetErrorMessage(text, sizeof text));
            EXPECT_GT(std::strlen(text), 0u);
            texts.insert(text);
        }
    }
    EXPECT_EQ(texts.size(), std::size(causes));  // each cause has its own text
    CFileException fileError(CFileException::accessDenied, 13, "/x/model.glm");
    // The '?' shows that the terminator was really written: a size of 1 has room for nothing else,
    // yet the cut-off text still counts as success.
    char tiny[1] = {'?'};
    ASSERT_TRUE(fileError.GetErrorMessage(tiny, 1));
    EXPECT_EQ(tiny[0], '\0');
    EXPECT_FALSE(CException().GetErrorMessage(tiny, 1));
}
