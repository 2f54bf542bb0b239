// What a section asks of its symmetries beyond drawing: whether the first one turns the section
// into a full solid of rotation or a mirrored half, and copies for a section copy.
#include "AxialSymmetry.h"
#include "CSection.h"
#include "MirrorSymmetry.h"

namespace {

constexpr char kAxialName[] = "Axial symmetry";

Symmetry* FirstEnabled(CSymmetryArray& symmetries)
{
    if (symmetries.GetSize() == 0) return nullptr;
    Symmetry* first = symmetries.GetSymmetry(0);
    return first != nullptr && first->IsEnabled() ? first : nullptr;
}

}  // namespace

int CSection::GetAxialRepeatCount()
{
    Symmetry* first = FirstEnabled(m_symmetries);
    if (first == nullptr) return -1;
    CString name;
    first->GetName(name);
    if (name.str() != kAxialName) return -1;
    auto* axial = dynamic_cast<AxialSymmetry*>(first);
    if (axial == nullptr || !axial->IsFullCircle()) return -1;
    return first->GetRepeatCount();
}

int CSection::GetRotationalSymmetry(Symmetry** out)
{
    Symmetry* first = FirstEnabled(m_symmetries);
    int kind = kNoRotation;
    if (auto* axial = dynamic_cast<AxialSymmetry*>(first); axial != nullptr && axial->IsFullCircle()) {
        kind = kAxialRotation;
    } else if (auto* mirror = dynamic_cast<MirrorSymmetry*>(first); mirror != nullptr && mirror->IsNormalInXY()) {
        kind = kMirrorRotation;
    }
    if (kind != kNoRotation && out != nullptr) *out = first;
    return kind;
}

void CSection::CopySymmetries(const CSection& other)
{
    m_symmetries.CopyFrom(other.m_symmetries);
}
