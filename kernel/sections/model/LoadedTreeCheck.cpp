/*
 * Checks the section tree a load has just read, then resolves the links its edge cells stored as
 * identifiers. Check walks each top-level section down through its children and throws at the
 * first broken rule, so the load ends before the fresh model's contents are taken over.
 * ResolveEdgeLinks comes second, because its recursion relies on the parent links Check has
 * confirmed, and it must run while the class registry still holds the file's identifiers.
 */
#include "LoadedTreeCheck.h"

#include <string>
#include <unordered_set>

#include "CArchiveException.h"
#include "CEdge.h"
#include "CGeometryException.h"
#include "CSection.h"
#include "ClassRegistry.h"
#include "EdgeCell.h"
#include "Section2D.h"
#include "Symmetry.h"

namespace loaded_tree {

namespace {

constexpr int kMinResolution = 1;

[[noreturn]] void Refuse() { throw CArchiveException(CArchiveException::badIndex); }

// Every copy of a section is drawn in every frame: a file that asks for more copies than a frame
// can draw would make the model unusable, so the user is told why it was not opened.
[[noreturn]] void RefuseSymmetries(const CSymmetryArray& symmetries)
{
    // A single repeat count out of range is reported first; the total is given as the reason only
    // when each count is within range.
    for (int i = 0; i < symmetries.GetCount(); ++i) {
        const int repeat = symmetries.GetSymmetry(i)->GetRepeatCount();
        if (repeat < 0 || repeat > kMaxRepeatCount) {
            const std::string text = "Invalid file format: a symmetry repeats its section " + std::to_string(repeat) +
                                     " times; from 0 to " + std::to_string(kMaxRepeatCount) + " are allowed.";
            throw CGeometryException(text.c_str(), "CSymmetryArray", "Serialize");
        }
    }
    const std::string text = "Invalid file format: the symmetries of a section draw it more than " +
                             std::to_string(CSymmetryArray::kMaxCopies) + " times.";
    throw CGeometryException(text.c_str(), "CSymmetryArray", "Serialize");
}

void CheckValues(const CSection& section)
{
    if (section.GetResolution() < kMinResolution) Refuse();
    // The cast only reaches a getter that is not const; the symmetries are read here, not changed.
    const CSymmetryArray& symmetries = *const_cast<CSection&>(section).GetSymmetries();
    if (symmetries.CountCopies() > CSymmetryArray::kMaxCopies) RefuseSymmetries(symmetries);
}

void CheckNode(const CSection& section, const CSection* holder)
{
    // A section has one parent, so a section listed under two holders is refused at one of them,
    // and a child leading back to an ancestor is refused before the recursion can go round.
    if (section.GetParent() != holder) Refuse();
    CheckValues(section);
    for (int i = 0; i < section.GetChildCount(); ++i) CheckNode(*section.GetChild(i), &section);
}

bool Contains(const CSection& section, const CSection* wanted)
{
    if (&section == wanted) return true;
    for (int i = 0; i < section.GetChildCount(); ++i) {
        if (Contains(*section.GetChild(i), wanted)) return true;
    }
    return false;
}

template <class Visit>
void ForEachSection(CSection& section, const Visit& visit)
{
    visit(section);
    for (int i = 0; i < section.GetChildCount(); ++i) ForEachSection(*section.GetChild(i), visit);
}

template <class Visit>
void ForEachLoop(const CSectionArray& sections, const Visit& visit)
{
    for (int s = 0; s < sections.GetSize(); ++s) {
        ForEachSection(*sections.GetSection(s), [&](CSection& section) {
            auto* flat = dynamic_cast<Section2D*>(&section);
            if (flat == nullptr) return;
            for (int e = 0; e < flat->GetEdges().GetCount(); ++e) visit(*flat->GetEdges().GetAt(e));
        });
    }
}

}  // namespace

void Check(const CSectionArray& sections, const CSection* current)
{
    // A model without a current section passes; any other must be found by address in one of the
    // trees.
    bool currentFound = current == nullptr;
    for (int i = 0; i < sections.GetSize(); ++i) {
        const CSection* section = sections.GetSection(i);
        CheckNode(*section, nullptr);
        currentFound = currentFound || Contains(*section, current);
    }
    if (!currentFound) Refuse();
}

void ResolveEdgeLinks(const CSectionArray& sections)
{
    // The table of loaded identifiers may still name a loop that a refused record freed; only
    // the loops the tree holds are trusted, and the others are never looked at.
    std::unordered_set<const CObject*> loops;
    ForEachLoop(sections, [&](CEdge& loop) { loops.insert(&loop); });
    // A second pass, because a cell may name a loop that comes later in the tree.
    ForEachLoop(sections, [&](CEdge& loop) {
        for (POSITION pos = loop.GetHeadPosition(); pos != nullptr;) {
            auto* cell = static_cast<EdgeCell*>(loop.GetNext(pos));
            const DWORD id = cell->GetStoredLink();
            // The pointer looked up is only compared as an address; a cell whose identifier is
            // zero or leads to no collected loop is left unresolved.
            if (id != 0 && loops.count(theClassRegistry.LookupPointer(id)) != 0) cell->ResolveLink();
        }
    });
}

}  // namespace loaded_tree
