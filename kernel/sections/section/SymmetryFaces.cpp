#include "SymmetryFaces.h"

#include <map>

#include "Symmetry.h"

namespace {

using FaceMakers = std::map<const CRuntimeClass*, SymmetryFaces::FaceMaker>;

// Filled by static registrars of the com libraries, which may run before any static of this
// file: the table is built on first use.
FaceMakers& GetMakers()
{
    static FaceMakers makers;
    return makers;
}

}  // namespace

void SymmetryFaces::RegisterFace(const CRuntimeClass* symmetryClass, FaceMaker maker)
{
    if (symmetryClass != nullptr) GetMakers()[symmetryClass] = maker;
}

OwnedSymmetryFace* SymmetryFaces::MakeFace(Symmetry& owner)
{
    const FaceMakers& makers = GetMakers();
    for (const CRuntimeClass* cls = owner.GetRuntimeClass(); cls != nullptr; cls = cls->m_pBaseClass) {
        const auto found = makers.find(cls);
        if (found != makers.end() && found->second != nullptr) return found->second(owner);
    }
    return nullptr;
}
