#pragma once
// Base of every kernel element, section and symmetry: four flag bytes and a tag, a display
// name and a numeric type code, a validity test, the state-stack operations through which an
// edit is taken back, copying between elements of related classes, and the edit protocol by
// which an owner accepts or refuses a change (ElemEdit).
//
// CElem keeps no state stack of its own; a derived class that keeps one embeds
// StateStack<T, Copy, Equal> (StateStack.h) and overrides the state operations below.
// The virtual operations are declared in their fixed order; derived classes append theirs.
#include "CArchive.h"
#include "CGeometryException.h"
#include "CObject.h"
#include "CString.h"
#include "ElemComBase.h"

class CElem : public CObject {
    DECLARE_SERIAL(CElem)
public:
    static constexpr int kElemType = 1;

    CElem() = default;
    ~CElem() override;  // gives back the element's pick name

    // Writes and reads nothing: an element record begins with the derived class's fields.
    void Serialize(CArchive& ar) override;

    virtual int GetValidationLevel() const { return -1; }
    virtual bool IsValid();
    // True when there was nothing to restore; classes with a state stack report whether they
    // restored the last saved copy.
    virtual bool RestoreIfChanged() { return true; }
    virtual CString GetTypeName() const { return "Base element"; }
    // -1: the class keeps no state stack.
    virtual int GetStateCount() const { return -1; }
    virtual void AcceptChanges();
    virtual void RevertChanges(bool clearModified);
    virtual void Revert() { RevertChanges(true); }
    virtual void PushState() {}
    virtual void PopState() {}
    virtual bool DropState() { return false; }
    virtual void BeginChange();
    virtual void ClearStates() {}
    virtual CElem* CreateNew() const;
    virtual void CopyFrom(const CElem* source);
    virtual CElem* CopyTo(CElem* target) const;
    virtual bool Assign(const CElem* source);
    virtual bool IsModified() const { return m_modified != 0; }
    // Clearing the flag of a modified element that holds saved copies first drops the copy
    // that belonged to the finished change.
    virtual void SetModified(bool modified);
    virtual bool Update() { return true; }
    virtual int GetElemType() const { return kElemType; }

    // True when the selection changed.
    bool SetSelected(bool selected);
    bool IsSelected() const { return m_selected != 0; }
    void Deselect() { m_selected = 0; }
    // Pushes this element's pick name (PickNameOf) on the OpenGL selection name stack.
    void PushPickName() const;

    bool IsGeometryValid() const { return m_geometryValid != 0; }
    void SetGeometryValid(bool valid) { m_geometryValid = valid ? 1 : 0; }
    bool HasEditMark() const { return m_editMark != 0; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // A new object of runtimeClass filled from source by the widest copy their classes allow;
    // the caller owns it. Null when the class cannot be created or is not an element.
    static CElem* CloneAs(const CElem& source, const CRuntimeClass* runtimeClass);

    // The 32-bit selection name of an element and back. Names are handed out on first use and
    // stay valid for the element's life; 0 is never a name.
    static UINT PickNameOf(const CElem* elem);
    static CElem* FromPickName(UINT name);

protected:
    // Copies the flags and the tag; the pick name stays with its element.
    CElem(const CElem& other);
    CElem& operator=(const CElem& other);

    // Storing the modified byte directly, without SetModified's drop of a saved copy.
    void StoreModified(bool modified) { m_modified = modified ? 1 : 0; }

    BYTE m_geometryValid = 0;
    BYTE m_editMark = 0;
    BYTE m_selected = 0;
    BYTE m_modified = 0;
    int m_tag = 0;

private:
    mutable UINT m_pickName = 0;  // 0 until first picked

    friend class ElemEdit;
};

// One change of a live element that its owner may refuse. Built before the change, it saves
// the element's state; Accept leaves the element modified with its saved copy (closed later
// by AcceptChanges or RevertChanges); Refuse restores the saved copy and the modified byte the
// element had before, touching no older saved copy. An edit neither accepted nor refused
// (an exception left the change) is refused when it goes out of scope.
class ElemEdit {
public:
    // A joint moved inside its strip: marked modified at once, state saved, then the strip's
    // update decides.
    static ElemEdit ForJoint(CElem& elem) { return ElemEdit(elem, true, true); }
    // A parameter of the element changed: state saved when asked; marked modified on success.
    static ElemEdit ForParameter(CElem& elem, bool saveState) { return ElemEdit(elem, saveState, false); }

    ElemEdit(ElemEdit&& other) noexcept;
    ElemEdit(const ElemEdit&) = delete;
    ElemEdit& operator=(const ElemEdit&) = delete;
    ElemEdit& operator=(ElemEdit&&) = delete;
    ~ElemEdit();

    void Accept();
    void Refuse();
    // Accepts or refuses by the result of the change; returns it.
    bool Finish(bool accepted);

private:
    ElemEdit(CElem& elem, bool saveState, bool markNow);

    CElem* m_elem;
    bool m_savedState;
    bool m_wasModified;
    bool m_open = true;
};
