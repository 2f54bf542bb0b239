#pragma once
// Base of every element of a swept section's outline: points and segments whose geometry
// varies along an axial base. Adds the axis (not owned) and the slots through which the
// outline asks its elements for their cross-sections and parameters.
//
// Detaching: an outline edit that removes an element a scripting host may still hold does not
// delete it; it releases the outline's reference and detaches the element. A detached
// element's COM methods answer ERROR_INTERNAL_ERROR and touch nothing, so a host's late call
// finds a live object that refuses instead of freed memory. QueryInterface still answers as
// for a live element (ERROR_INTERNAL_ERROR counts as success, and a host would go on with the
// null pointer), and so do the strips of its profiles that the host was handed, which keep
// the element alive (CProfile::SetCarrier).
#include "Elem.h"

class CAxiBase;
class CObArray;
class CProfile;
class Interval;

class CPrElem : public CElem {
    DECLARE_SERIAL(CPrElem)

public:
    CPrElem() = default;
    ~CPrElem() override = default;

    // Writes and reads nothing of its own: the owner gives the axis after loading.
    void Serialize(CArchive& ar) override;
    // Takes the other's axis when it is a profile element; false like the element base.
    bool Assign(const CElem* source) override;

    virtual void SetAxis(CAxiBase* axis) { m_axis = axis; }
    // The range of cross positions in which the element is defined; by default all of them.
    virtual bool GetCrossRange(double z, CProfile* which, Interval& out);
    virtual bool GetCrossection(double z, CElem& out);
    virtual void UpdateParamNames() {}
    // The profiles that carry the element's parameters; by default none.
    virtual void GetParameters(CObArray& out);

    CAxiBase* GetAxis() const { return m_axis; }

    // Marks the element as removed from its outline; derived classes drop what the outline
    // owns (a segment forgets its points) and call this base.
    virtual void Detach() { m_detached = true; }
    bool IsDetached() const { return m_detached; }

protected:
    CPrElem(const CPrElem& other) = default;
    CPrElem& operator=(const CPrElem& other) = default;

private:
    CAxiBase* m_axis = nullptr;  // not owned
    bool m_detached = false;
};
