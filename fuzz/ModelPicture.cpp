/*
 * Copies a model's section tree into plain values that can be compared and printed without the
 * kernel. PictureOf walks any IModel through SectionReader, which recurses over the children and
 * gives up the whole picture at the first failed call. ReadModelFile loads bytes into a CModel of
 * its own, takes its picture by the same route, and then reads the axes flags from the CModel
 * itself. Text and SameOnFile work only on the copied values.
 */
#include "ModelPicture.h"

#include <vector>

#include "CMemFile.h"
#include "CSection.h"
#include "ComString.h"
#include "ISection.h"
#include "KernelMessageBox.h"
#include "Model.h"
#include "ModelSchema.h"
#include "QuietMessages.h"
#include "TextConversion.h"

namespace {

// Deeper than any model the target's files hold; a picture stops there rather than recursing
// without end through a tree that loops.
constexpr int kMaxDepth = 32;

#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
// In this build the getter hands over a BSTR that the caller must free, so the text is copied out
// first. After any result but S_OK there is nothing to free.
std::optional<std::string> ReadString(ISection& section, HRESULT (ISection::*get)(COM_STRING_OUT))
{
    BSTR text = nullptr;
    if ((section.*get)(&text) != S_OK) return std::nullopt;
    std::string result = StringFromBstr(text);
    SysFreeString(text);
    return result;
}
#else
// The names the target gives are short; the kernel's own kinds and names are too.
constexpr int kTextBuffer = 1024;

// In this build the getter writes into the caller's buffer. The result ends at the first null, and
// as the buffer starts zeroed, a getter that succeeds without writing gives an empty string.
std::optional<std::string> ReadString(ISection& section, HRESULT (ISection::*get)(COM_STRING_OUT))
{
    std::vector<char> text(kTextBuffer, '\0');
    if ((section.*get)(text.data()) != S_OK) return std::nullopt;
    return std::string(text.data());
}
#endif

// Holds the place for the failure text, so that every level of the recursion reports into the same
// string.
class SectionReader {
public:
    explicit SectionReader(std::string* failure) : m_failure(failure) {}

    // Reads one section and, depth first, everything below it. A child that fails makes each level
    // above return empty, so a picture is whole or absent.
    std::optional<SectionPicture> Read(ISection& section, int depth)
    {
        SectionPicture picture;
        std::optional<std::string> kind = ReadString(section, &ISection::GetSectionType);
        std::optional<std::string> name = ReadString(section, &ISection::GetName);
        if (!kind || !name) return Fail("ISection::GetSectionType or GetName");
        picture.kind = *kind;
        picture.name = *name;
        if (section.GetGeomResolution(&picture.resolution) != S_OK) return Fail("ISection::GetGeomResolution");
        BOOL visible = FALSE;
        if (section.GetVisibleFlag(&visible) != S_OK) return Fail("ISection::GetVisibleFlag");
        picture.visible = visible != FALSE;
        int children = 0;
        if (section.GetChildCount(&children) != S_OK) return Fail("ISection::GetChildCount");
        // Top sections have depth 0. A section at depth 32 is still read if it has no children,
        // which allows 33 levels in all.
        if (depth >= kMaxDepth && children > 0) return Fail("a section tree deeper than any file holds");
        for (int i = 0; i < children; ++i) {
            ISection* child = nullptr;
            if (section.GetChild(i, &child) != S_OK || child == nullptr) return Fail("ISection::GetChild");
            std::optional<SectionPicture> read = Read(*child, depth + 1);
            // Released before the result is tested, so that the failing path gives the reference
            // back too; the picture holds copies and no longer needs the child.
            child->Release();
            if (!read) return std::nullopt;
            picture.children.push_back(std::move(*read));
        }
        return picture;
    }

    // Keeps the first reason only, so the caller's string must start out empty; a null pointer
    // drops the reason. Returning nullopt_t lets Read and PictureOf share it although their
    // optionals differ.
    std::nullopt_t Fail(const char* what)
    {
        if (m_failure != nullptr && m_failure->empty()) *m_failure = what;
        return std::nullopt;
    }

private:
    std::string* m_failure;
};

// A hidden section of kind K named a with resolution 8 and one visible child b gives: K "a" 8
// hidden [K "b" 8].
void AppendText(const SectionPicture& section, std::string& text)
{
    text += section.kind + " \"" + section.name + "\" " + std::to_string(section.resolution);
    if (!section.visible) text += " hidden";
    if (section.children.empty()) return;
    text += " [";
    for (std::size_t i = 0; i < section.children.size(); ++i) {
        if (i > 0) text += ", ";
        AppendText(section.children[i], text);
    }
    text += "]";
}

// Visibility is left out here, which is why the defaulted operator== will not do. Children are
// compared by position, so the same children in another order count as different.
bool SectionsSameOnFile(const SectionPicture& a, const SectionPicture& b)
{
    if (a.kind != b.kind || a.name != b.name || a.resolution != b.resolution) return false;
    if (a.children.size() != b.children.size()) return false;
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        if (!SectionsSameOnFile(a.children[i], b.children[i])) return false;
    }
    return true;
}

// A section's own flag goes in before those of its children, the order in which Read builds the
// picture; the two walks must stay alike.
void CollectLocalAxes(const CSection& section, std::vector<bool>& flags)
{
    flags.push_back(section.IsShowLocalAxes());
    for (int i = 0; i < section.GetChildCount(); ++i) CollectLocalAxes(*section.GetChild(i), flags);
}

// The schema numbers a load leaves are those the process's next save writes with: a read of the
// target's own must not change what the control writes next.
class KeptSchemas {
public:
    // Takes the numbers at construction, so the object must exist before the load that changes
    // them.
    KeptSchemas() : m_schema(geomGetCurSchema()), m_persistSchema(geomGetPersistSchema()) {}
    ~KeptSchemas()
    {
        geomSetCurSchema(m_schema);
        geomSetPersistSchema(m_persistSchema);
    }
    KeptSchemas(const KeptSchemas&) = delete;
    KeptSchemas& operator=(const KeptSchemas&) = delete;

private:
    int m_schema;
    UINT m_persistSchema;
};

}  // namespace

std::string ModelPicture::Text() const
{
    if (sections.empty()) return "no section";
    std::string text;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) text += "; ";
        AppendText(sections[i], text);
    }
    return text;
}

// The counts are compared first because the loop indexes both lists by the same number.
bool ModelPicture::SameOnFile(const ModelPicture& other) const
{
    if (sections.size() != other.sections.size()) return false;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!SectionsSameOnFile(sections[i], other.sections[i])) return false;
    }
    return true;
}

std::optional<ModelPicture> PictureOf(IModel& model, std::string* failure)
{
    SectionReader reader(failure);
    int count = 0;
    if (model.GetSectionCount(&count) != S_OK) return reader.Fail("IModel::GetSectionCount");
    ModelPicture picture;
    for (int i = 0; i < count; ++i) {
        ISection* section = nullptr;
        // A success that hands back no section counts as a failure too, since the reader needs an
        // object to call.
        if (model.GetSection(i, &section) != S_OK || section == nullptr) return reader.Fail("IModel::GetSection");
        std::optional<SectionPicture> read = reader.Read(*section, 0);
        section->Release();
        if (!read) return std::nullopt;
        picture.sections.push_back(std::move(*read));
    }
    return picture;
}

std::optional<FileModel> ReadModelFile(const std::string& bytes)
{
    // Both guards are declared before the model and so are destroyed after it: the message sink
    // and the schema numbers come back on every return, once the model is gone.
    const QuietMessages quiet;
    const KeptSchemas schemas;
    CModel model;
    CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.end()));
    if (!model.ReadModel(file, CString("read back.glm"))) return std::nullopt;
    // The reason is not asked for: the caller sees the same empty result whether the load or the
    // picture failed.
    std::optional<ModelPicture> picture = PictureOf(*model.GetModelFace(), nullptr);
    if (!picture) return std::nullopt;
    FileModel read;
    read.picture = std::move(*picture);
    read.globalAxes = model.IsGlobalAxesShown();
    for (int i = 0; i < model.GetSectionCount(); ++i) CollectLocalAxes(*model.GetSection(i), read.localAxes);
    return read;
}
