// The swept section as a COM object: the routing of interface requests and the faces it adds
// to those of its bases. The edits themselves are C3DSectionEdit's.
#include "C3DSectionFaces.h"

#include "C2DPoint.h"
#include "C3DSection.h"
#include "C3DSectionEdit.h"
#include "CAxiKnot.h"
#include "ComBool.h"
#include "ComGuard.h"
#include "IAxiBase.h"
#include "SMat.h"

namespace {

// The answer of a face for its own identifier: itself, with a reference on the section.
template <class Face>
HRESULT AnswerSelf(Face* face, void** ppv)
{
    *ppv = face;
    face->AddRef();
    return S_OK;
}

// Clearing ppv leaves a caller that ignores the result with null, not a stale pointer.
HRESULT Refuse(void** ppv)
{
    *ppv = nullptr;
    return E_NOINTERFACE;
}

}  // namespace

// ---- the section's routing ----

HRESULT C3DSection::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    // The bases are asked first, so an identifier they answer does not reach the parts below.
    const HRESULT answer = Section2D::QueryInterface(riid, ppv);
    if (answer == S_OK) return answer;
    return ComGuard([&] {
        if (riid == IID_IAxiBase) return GetAxialBase().QueryInterface(riid, ppv);
        if (riid == IID_IStrip || riid == IID_IJointFlag) return GetOutline().QueryInterface(riid, ppv);
        return m_faces.Answer(riid, ppv);
    });
}

// Comes last in the section's QueryInterface, which has already checked ppv. Naming the interface
// in AnswerSelf converts the face to it before the address becomes a void pointer.
HRESULT C3DSectionFaces::Answer(REFIID riid, void** ppv)
{
    if (riid == IID_IAxiEdit) return AnswerSelf<IAxiEdit>(&m_axiEdit, ppv);
    if (riid == IID_IKnotEdit) return AnswerSelf<IKnotEdit>(&m_knotEdit, ppv);
    if (riid == kSectionFaceIid) return m_sectionFace.Answer(m_section, kTypeName, ppv);
    // The section's IStripEdit is reached through IKnotEdit only.
    return Refuse(ppv);
}

ISection* C3DSectionFaces::GetSection()
{
    return m_sectionFace.Get(m_section, kTypeName);
}

// ---- IUnknown ----

HRESULT C3DSectionFaces::UnknownFace::QueryInterface(REFIID riid, void** ppv)
{
    return m_owner.QueryInterface(riid, ppv);
}

// ---- IAxiEdit ----

HRESULT C3DSectionFaces::AxiEditFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IAxiEdit) return AnswerSelf<IAxiEdit>(this, ppv);
        // IAxiBase is the axial base's own table, as the section hands it out.
        if (riid == IID_IUnknown || riid == IID_IAxiBase) return m_owner.QueryInterface(riid, ppv);
        return Refuse(ppv);
    });
}

HRESULT C3DSectionFaces::AxiEditFace::InsertElement(CPrLine* element, const C2DPoint* point)
{
    return ComGuard([&] {
        // Only the point is checked here, as it is dereferenced; a null element is refused by
        // InsertElement.
        if (point == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return C3DSectionEdit(m_owner).InsertElement(element, *point);
    });
}

// The knot goes in through the section's IKnotEdit, whose refusal is the answer.
HRESULT C3DSectionFaces::AxiEditFace::AddKnot(const CAxiKnot* knot, int /*reserved*/)
{
    return ComGuard([&] {
        if (knot == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        IKnotEdit* knotEdit = nullptr;
        if (m_owner.QueryInterface(IID_IKnotEdit, reinterpret_cast<void**>(&knotEdit)) != S_OK || knotEdit == nullptr) {
            return ERROR_INTERNAL_ERROR;
        }
        // A knot in interval 2 answers 3, which has to become S_OK below; an index of 1 passed on
        // would read as S_FALSE.
        const HRESULT inserted = knotEdit->InsertKnot(knot->z);
        knotEdit->Release();
        // InsertKnot answers a knot index on success: only its refusals are results.
        return FAILED(inserted) || inserted == HR_CHANGE_REFUSED ? inserted : S_OK;
    });
}

HRESULT C3DSectionFaces::AxiEditFace::RemoveElement(CElem* element)
{
    return ComGuard([&] { return C3DSectionEdit(m_owner).RemoveElement(element); });
}

HRESULT C3DSectionFaces::AxiEditFace::ReplaceElement(CElem* oldElement, CElem* newElement)
{
    return ComGuard([&] { return C3DSectionEdit(m_owner).ReplaceElement(oldElement, newElement); });
}

// With the flag set the cells and covers are dropped even when no closing segment goes in, so
// HR_CHANGE_REFUSED does not mean an unchanged section. With it clear, a chain that cannot be
// closed is refused before anything changes.
HRESULT C3DSectionFaces::AxiEditFace::UpdateStrip(BOOL flag)
{
    return ComGuard([&] {
        // A reversed chain stays reversed, closed or not.
        return C3DSectionEdit(m_owner).CloseOutline(IsComBoolSet(flag)) ? S_OK : HR_CHANGE_REFUSED;
    });
}

HRESULT C3DSectionFaces::AxiEditFace::Translate(const SMat* offset)
{
    return ComGuard([&] {
        if (offset == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // An offset of (1, 2, 3) shifts the outline by (-1, -2) and the knots by -3 against the
        // frame's move, so the shape keeps its place. S_FALSE reports a move and S_OK none; both
        // are successes.
        return C3DSectionEdit(m_owner).MoveFrame(*offset);
    });
}

HRESULT C3DSectionFaces::AxiEditFace::MoveShape(const SMat* offset)
{
    return ComGuard([&] {
        if (offset == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // The outline and axis take the offset as given and the frame's origin is put back, so the
        // shape moves and carries the children. The results are those of Translate.
        return C3DSectionEdit(m_owner).MoveShape(*offset);
    });
}

// ---- IKnotEdit ----

HRESULT C3DSectionFaces::KnotEditFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        C3DSectionFaces& faces = m_owner.GetFaces();
        if (riid == IID_IKnotEdit) return AnswerSelf<IKnotEdit>(this, ppv);
        if (riid == IID_IStripEdit) return AnswerSelf<IStripEdit>(faces.GetStripEdit(), ppv);
        if (riid == IID_IAxiEdit) return AnswerSelf<IAxiEdit>(faces.GetAxiEdit(), ppv);
        if (riid == IID_IUnknown) return m_owner.QueryInterface(riid, ppv);
        return Refuse(ppv);
    });
}

HRESULT C3DSectionFaces::KnotEditFace::InsertKnot(double z)
{
    // The answer is the new knot's index, so a caller testing for S_OK would take success for
    // failure.
    return ComGuard([&] { return C3DSectionEdit(m_owner).InsertKnot(z); });
}

HRESULT C3DSectionFaces::KnotEditFace::SplitSegment(int index)
{
    // Runs through InsertElement and its outline check, whereas the IStripEdit method of the same
    // name uses the outline's own edit face.
    return ComGuard([&] { return C3DSectionEdit(m_owner).SplitSegment(index); });
}

// ---- IStripEdit ----

HRESULT C3DSectionFaces::StripEditFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IStripEdit) return AnswerSelf<IStripEdit>(this, ppv);
        // As in the other faces, IUnknown comes from the section: COM tells objects apart by that
        // pointer, so the faces must agree on it.
        if (riid == IID_IUnknown) return m_owner.QueryInterface(riid, ppv);
        return Refuse(ppv);
    });
}

HRESULT C3DSectionFaces::StripEditFace::SplitSegment(int index)
{
    return ComGuard([&] { return C3DSectionEdit(m_owner).SplitSegmentAtMiddle(index); });
}

HRESULT C3DSectionFaces::StripEditFace::RemoveElement(int index)
{
    // An index without a segment, or a segment the outline will not remove, answers
    // DISP_E_PARAMNOTOPTIONAL, not HR_CHANGE_REFUSED.
    return ComGuard([&] { return C3DSectionEdit(m_owner).RemoveSegmentAt(index); });
}

HRESULT C3DSectionFaces::StripEditFace::UpdateStrip()
{
    return ComGuard([&] {
        // The result is dropped: S_OK comes back whether or not the chain was closed, where
        // IAxiEdit's UpdateStrip would answer HR_CHANGE_REFUSED.
        C3DSectionEdit(m_owner).CloseOutline(false);
        return S_OK;
    });
}
