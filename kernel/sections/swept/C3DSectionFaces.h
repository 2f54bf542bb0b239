#pragma once
// The COM faces a swept section carries besides those of its bases: an IUnknown face, the
// private editing faces IAxiEdit, IKnotEdit and the section's own layout of IStripEdit, and the
// ISection face (made by a com library, SectionFaces.h). Every face counts references on the
// section and routes IUnknown to the section's QueryInterface.
//
// Editing results: an edit the outline or the outline check refuses answers HR_CHANGE_REFUSED
// and leaves the section as it was, except where a method says otherwise.
#include "IAxiEdit.h"
#include "IKnotEdit.h"
#include "IStripEdit.h"
#include "PartFace.h"
#include "SectionFaces.h"

class C3DSection;

class C3DSectionFaces {
public:
    // The kind's ISection type string.
    static constexpr const char* kTypeName = "3DSection";

    explicit C3DSectionFaces(C3DSection& section)
        : m_unknown(section), m_axiEdit(section), m_stripEdit(section), m_knotEdit(section), m_section(section)
    {
    }
    C3DSectionFaces(const C3DSectionFaces&) = delete;
    C3DSectionFaces& operator=(const C3DSectionFaces&) = delete;

    // The part of the section's QueryInterface that these faces answer: IAxiEdit, IKnotEdit and
    // ISection, with a reference; E_NOINTERFACE (ppv cleared) for anything else.
    HRESULT Answer(REFIID riid, void** ppv);

    IUnknown* GetUnknown() { return &m_unknown; }
    IAxiEdit* GetAxiEdit() { return &m_axiEdit; }
    IStripEdit* GetStripEdit() { return &m_stripEdit; }
    IKnotEdit* GetKnotEdit() { return &m_knotEdit; }
    // Null when no com library is linked.
    ISection* GetSection();

private:
    class UnknownFace : public PartFace<IUnknown, C3DSection> {
    public:
        explicit UnknownFace(C3DSection& section) : PartFace(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
    };

    class AxiEditFace : public PartFace<IAxiEdit, C3DSection> {
    public:
        explicit AxiEditFace(C3DSection& section) : PartFace(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        HRESULT InsertElement(CPrLine* element, const C2DPoint* point) override;
        HRESULT AddKnot(const CAxiKnot* knot, int reserved) override;
        HRESULT RemoveElement(CElem* element) override;
        HRESULT ReplaceElement(CElem* oldElement, CElem* newElement) override;
        HRESULT UpdateStrip(BOOL flag) override;
        HRESULT Translate(const SMat* offset) override;
        HRESULT MoveShape(const SMat* offset) override;
    };

    class StripEditFace : public PartFace<IStripEdit, C3DSection> {
    public:
        explicit StripEditFace(C3DSection& section) : PartFace(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        HRESULT SplitSegment(int index) override;
        HRESULT RemoveElement(int index) override;
        HRESULT UpdateStrip() override;
    };

    class KnotEditFace : public PartFace<IKnotEdit, C3DSection> {
    public:
        explicit KnotEditFace(C3DSection& section) : PartFace(section) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        HRESULT InsertKnot(double z) override;
        HRESULT SplitSegment(int index) override;
    };

    UnknownFace m_unknown;
    AxiEditFace m_axiEdit;
    StripEditFace m_stripEdit;
    KnotEditFace m_knotEdit;
    SectionFaceSlot m_sectionFace;
    C3DSection& m_section;
};
