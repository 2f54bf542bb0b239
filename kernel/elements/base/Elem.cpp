/*
 * Supplies the default behaviour of elements around the modified byte and the overridable state
 * operations. A change saves a copy with PushState; AcceptChanges drops that copy and
 * RevertChanges restores it, both acting only while the element is modified. With no state stack
 * in the base, these calls do nothing until a derived class overrides them.
 */
#include "Elem.h"

IMPLEMENT_SERIAL(CElem, CObject, VERSIONABLE_SCHEMA | 19)

CElem::CElem(const CElem& other)
    : CObject(other),
      m_geometryValid(other.m_geometryValid),
      m_editMark(other.m_editMark),
      m_selected(other.m_selected),
      m_modified(other.m_modified),
      m_tag(other.m_tag)
{
}

CElem& CElem::operator=(const CElem& other)
{
    m_geometryValid = other.m_geometryValid;
    m_editMark = other.m_editMark;
    m_selected = other.m_selected;
    m_modified = other.m_modified;
    m_tag = other.m_tag;
    return *this;
}

void CElem::Serialize(CArchive&) {}

bool CElem::IsValid()
{
    if (!IsModified()) return true;
    const int level = GetValidationLevel();
    if (level < 0) return true;
    if (level == 0) return false;
    // A count of -1, meaning no stack, passes as well; only a modified element with exactly 0
    // saved copies fails here.
    return GetStateCount() != 0 && IsModified();
}

void CElem::AcceptChanges()
{
    if (IsModified()) DropState();
    // Cleared directly, because SetModified(false) would drop a second copy if more were saved.
    m_modified = 0;
}

void CElem::RevertChanges(bool clearModified)
{
    if (IsModified()) RestoreIfChanged();
    if (clearModified) m_modified = 0;
}

void CElem::BeginChange()
{
    m_editMark = 1;
    PushState();
}

CElem* CElem::CreateNew() const { return new CElem; }

void CElem::CopyFrom(const CElem*) {}

CElem* CElem::CopyTo(CElem* target) const
{
    if (target == nullptr) return nullptr;
    target->m_tag = m_tag;
    target->m_selected = m_selected;
    return target;
}

bool CElem::Assign(const CElem* source)
{
    if (source != nullptr) m_selected = source->m_selected;
    return false;
}

void CElem::SetModified(bool modified)
{
    // Only the change from modified to unmodified drops a copy: with three saved, two remain.
    if (IsModified() && !modified && GetStateCount() > 0) DropState();
    StoreModified(modified);
}

bool CElem::SetSelected(bool selected)
{
    const BYTE value = selected ? 1 : 0;
    if (m_selected == value) return false;
    m_selected = value;
    return true;
}

CElem* CElem::CloneAs(const CElem& source, const CRuntimeClass* runtimeClass)
{
    if (runtimeClass == nullptr) return nullptr;
    CObject* object = runtimeClass->CreateObject();
    auto* clone = dynamic_cast<CElem*>(object);
    if (clone == nullptr) {
        // Reached for a failed creation, where deleting null does nothing, and for an object that
        // is not an element.
        delete object;
        return nullptr;
    }
    const CRuntimeClass* sourceClass = source.GetRuntimeClass();
    // The same class counts as derived and takes this branch. A more derived target is filled by
    // the source's CopyTo, a base target by its own Assign, and unrelated classes by CopyFrom,
    // which leaves the modified byte to the override.
    if (runtimeClass->IsDerivedFrom(sourceClass)) {
        source.CopyTo(clone);
        clone->Update();
        clone->SetModified(true);
    } else if (sourceClass->IsDerivedFrom(runtimeClass)) {
        clone->Assign(&source);
        clone->SetModified(true);
    } else {
        clone->CopyFrom(&source);
    }
    return clone;
}
