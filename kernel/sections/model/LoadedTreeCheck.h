#pragma once
// What a model checks of the sections a file gave it before it accepts them. The archive
// already refuses objects of the wrong class and sections that two records would own; what is
// left is each section's place (its parent is the section that holds it, the current section is
// one of the tree's) and the values that would make drawing or meshing run away.
#include "AfxTypes.h"
#include "Symmetry.h"

class CSection;
class CSectionArray;

namespace loaded_tree {

// The most copies a symmetry may add: a file asking for more is damaged, not ambitious.
inline constexpr int kMaxRepeatCount = Symmetry::kMaxRepeatCount;

// Throws CArchiveException when a section is out of place or holds a value out of range.
void Check(const CSectionArray& sections, const CSection* current);

// Links the boundary cells of every flat section of the tree to the loops of this file that
// they name; an identifier that names no loop of the tree links nothing.
void ResolveEdgeLinks(const CSectionArray& sections);

}  // namespace loaded_tree
