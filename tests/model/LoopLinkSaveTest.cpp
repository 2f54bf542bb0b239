// A cell laid on another boundary loop names that loop by an identifier of the file it is in. A
// save numbers the loops of the file it writes afresh, so a loaded link is saved as the number
// its loop has there, and a link that named no loop of the file it was read from is saved as no
// link: written back as it was read, it would name whichever loop the save gave that number.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "C3DModel.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "EdgeCell.h"
#include "ModelFileBytes.h"
#include "ModelTestSupport.h"
#include "Section2D.h"

namespace {

using model_test::Bytes;

constexpr std::uint32_t kFirstLoopId = 0x5100;
constexpr std::uint32_t kSecondLoopId = 0x5200;
// The numbers a save gives the two loops: in the order it writes them, from 1.
constexpr std::uint32_t kSavedFirstLoopId = 1;
constexpr std::uint32_t kSavedSecondLoopId = 2;
constexpr int kNoLoop = -1;
constexpr int kLaidLoop = 2;

model_bytes::Loop RegisteredLoop(std::uint32_t id, bool withCell)
{
    model_bytes::Loop loop;
    loop.registered = 1;
    loop.id = id;
    if (withCell) loop.cells = {model_bytes::LoopCell{}};
    return loop;
}

// Section "loops": two registered loops under numbers an older writer gave them, and a third
// whose one cell is laid on the loop the link names. Section "dropped": one registered loop
// without cells, which a load drops, under the number a save gives the first loop.
Bytes LinkedFile(std::uint32_t link)
{
    model_bytes::Section loops;
    loops.name = "loops";
    model_bytes::Loop laid;
    laid.registered = 0;
    laid.cells = {model_bytes::LoopCell{2, 3, link}};
    loops.loops = {RegisteredLoop(kFirstLoopId, true), RegisteredLoop(kSecondLoopId, true), laid};
    model_bytes::Section dropped;
    dropped.name = "dropped";
    dropped.loops = {RegisteredLoop(kSavedFirstLoopId, false)};
    model_bytes::ModelFile file;
    file.sections = {loops, dropped};
    return model_bytes::Bytes(file);
}

// Read as the file routine reads, without the update that rebuilds every loop.
bool Read(CModel& model, const Bytes& bytes)
{
    CMemFile file(bytes);
    return model.ReadModel(file, CString("in.glm"));
}

Bytes Write(CModel& model)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    model.Serialize(ar);
    ar.Close();
    return file.Detach();
}

CEdge* LoopOf(CModel& model, int loop)
{
    auto* flat = dynamic_cast<Section2D*>(model.GetSection(0));
    return flat != nullptr && loop < flat->GetEdges().GetCount() ? flat->GetEdges().GetAt(loop) : nullptr;
}

struct LinkCase {
    const char* what;
    std::uint32_t link;
    int linkedLoop;  // of the same section, kNoLoop for none
};

class LoopLinkSaveTest : public model_test::ModelFileTestBase {};

TEST_F(LoopLinkSaveTest, ALoadedLinkIsSavedAsTheNumberItsLoopHasInTheFileWritten)
{
    const std::vector<LinkCase> cases = {
        {"a loop of its file, under another number", kSecondLoopId, 1},
        {"the first loop of its file", kFirstLoopId, 0},
        {"no loop of its file, under a number the save gives a loop", kSavedSecondLoopId, kNoLoop},
        {"a loop dropped on loading, under a number the save gives a loop", kSavedFirstLoopId, kNoLoop},
        {"nothing", 0, kNoLoop},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        C3DModel loaded;
        ASSERT_TRUE(Read(loaded, LinkedFile(c.link)));
        const Bytes saved = Write(loaded);
        C3DModel reloaded;
        ASSERT_TRUE(Read(reloaded, saved));
        ASSERT_NE(LoopOf(reloaded, kLaidLoop), nullptr);
        const EdgeCell* cell = LoopOf(reloaded, kLaidLoop)->GetCell(0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetLink(), c.linkedLoop == kNoLoop ? nullptr : LoopOf(reloaded, c.linkedLoop));
        EXPECT_EQ(cell->GetFirstIndex(), 2);
        EXPECT_EQ(cell->GetSecondIndex(), 3);
        EXPECT_EQ(Write(reloaded), saved) << "what the save wrote, read and saved again, is saved differently";
    }
}

}  // namespace
