// A section's ISymmetries as a host reaches it, through the section's own QueryInterface: the
// symmetry it hands out is the symmetry's own ISymmetry face. Built in both string builds.
#include <gtest/gtest.h>

#include "CSection.h"
#include "ISymmetry.h"
#include "MirrorSymmetry.h"
#include "TranslationSymmetry.h"

TEST(SectionSymmetriesComTest, SectionHandsOutEachSymmetrysOwnFace)
{
    CSection section;
    Symmetry* kinds[] = {new MirrorSymmetry, new TranslationSymmetry};
    for (Symmetry* s : kinds) section.GetSymmetries()->AddSymmetry(s);
    void* p = nullptr;
    ASSERT_EQ(section.QueryInterface(IID_ISymmetries, &p), S_OK);
    auto* symmetries = static_cast<ISymmetries*>(p);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ISymmetry* face = nullptr;
        ASSERT_EQ(symmetries->GetSymmetry(i, &face), S_OK);
        void* own = nullptr;
        ASSERT_EQ(kinds[i]->QueryInterface(IID_ISymmetry, &own), S_OK);
        EXPECT_EQ(static_cast<void*>(face), own);
        EXPECT_EQ(kinds[i]->GetRefCount(), 3);
        face->Release();
        static_cast<ISymmetry*>(own)->Release();
    }
    symmetries->Release();
    EXPECT_EQ(section.GetRefCount(), 1);
    EXPECT_EQ(section.GetSymmetries()->AddRef(), 2u);
    section.GetSymmetries()->Release();
}
