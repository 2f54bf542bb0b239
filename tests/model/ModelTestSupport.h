#pragma once
// What the model tests share: a folder of their own for files, the texts the kernel shows the
// user, and the schema values of the process kept as a test found them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "CModel.h"
#include "CString.h"
#include "KernelMessageBox.h"
#include "ModelContext.h"
#include "ModelSchema.h"
#include "Section2D.h"

namespace model_test {

using Bytes = std::vector<std::uint8_t>;

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ModelFileTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        m_previousSink = SetKernelMessageSink([this](LPCSTR text) { messages.emplace_back(text); });
        folder = std::filesystem::temp_directory_path() / FolderName();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        SetKernelMessageSink(m_previousSink);
        std::filesystem::remove_all(folder);
        geomSetCurSchema(m_model);
        geomSetPersistSchema(m_persist);
    }

    // One folder for the test, directly in the temporary folder, so that the tear-down removes
    // all it made: a parameterised test's name holds a '/'.
    static std::string FolderName()
    {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        return "vistrel_model_" + std::to_string(::getpid()) + "_" + test;
    }

    CString PathOf(const std::string& name) const { return CString((folder / name).string().c_str()); }

    CString WriteFile(const std::string& name, const Bytes& bytes) const
    {
        WriteBytes(folder / name, bytes);
        return PathOf(name);
    }

    // What the user is told of a file in the folder that could not be read: the control's words,
    // the file, and the reason under them.
    std::string ToldOnRead(const std::string& name, const std::string& reason) const
    {
        return " Could not read model \n" + (folder / name).string() + "\n" + reason;
    }

    // The file ExpectRefused loads.
    static constexpr char kRefusedFile[] = "hostile.glm";

    // A model that held a section before the load: a refused load tells the user once, answers
    // false and leaves the model empty.
    void ExpectRefused(const Bytes& bytes, const std::string& what)
    {
        messages.clear();
        CModel model;
        model.AddSection(new Section2D, -1);
        EXPECT_FALSE(model.SerializeFile(WriteFile(kRefusedFile, bytes), false)) << what;
        EXPECT_EQ(messages.size(), 1u) << what;
        EXPECT_EQ(model.GetSectionCount(), 0) << what;
        EXPECT_EQ(model.GetCurrentSection(), nullptr) << what;
        EXPECT_EQ(model.GetSharedClipPlanes().GetCount(), 0) << what;
    }

    bool Accepts(const Bytes& bytes)
    {
        messages.clear();
        CModel model;
        return model.SerializeFile(WriteFile("fine.glm", bytes), false) && messages.empty();
    }

    // Loads through the whole-file path; the model must take it without a word to the user.
    bool Load(CModel& model, const Bytes& bytes)
    {
        const bool ok = model.SerializeFile(WriteFile("in.glm", bytes), false);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front());
        return ok;
    }

    Bytes Save(CModel& model)
    {
        EXPECT_TRUE(model.SerializeFile(PathOf("out.glm"), true));
        return ReadBytes(folder / "out.glm");
    }

    std::vector<std::string> messages;
    std::filesystem::path folder;

private:
    KernelMessageSink m_previousSink;
    int m_model = geomGetCurSchema();
    UINT m_persist = geomGetPersistSchema();
    ModelContextScope m_context;
};

}  // namespace model_test
