#pragma once
// A symmetry repeats its section: the section's draw applies it step by step and draws the
// surface again after each step. This base is also the "generic" symmetry, which has no
// transform and no COM interfaces; the kinds (AxialSymmetry, MirrorSymmetry,
// TranslationSymmetry) add their geometry and their ILocation, IAxis and ISymmetry tables.
//
// A symmetry is owned by its section's symmetry array (CSymmetryArray), which holds the first
// of its COM references; Release deletes it when the last one goes. The ISymmetry face comes
// from a com library (SymmetryFaces.h) and is owned by the symmetry.
#include <memory>

#include "Elem.h"
#include "IUnknown.h"
#include "SymmetryFaces.h"

class CDrawParams;
class CRenderDC;
class CSymmetryArray;
class SMat;
class StraightLine;
struct IAxis;
struct ILocation;

class Symmetry : public CElem {
    DECLARE_SERIAL(Symmetry)
public:
    Symmetry();
    ~Symmetry() override;
    Symmetry(const Symmetry&) = delete;
    Symmetry& operator=(const Symmetry&) = delete;

    // ---- operations of every kind, in their fixed order ----
    // A null out-pointer gives DISP_E_PARAMNOTOPTIONAL; the generic symmetry answers nothing
    // else (out cleared, E_NOINTERFACE).
    virtual HRESULT QueryInterface(REFIID riid, void** ppv);
    // True, and the symmetry marked modified, when n differs from the stored count and is
    // accepted (AcceptsRepeatCount); a refused count changes nothing.
    virtual bool SetRepeatCount(int n);
    // The line the kind is placed by (axis or mirror plane); null for the others.
    virtual StraightLine* GetGeometry();
    virtual void DrawMarker(CRenderDC* dc, CDrawParams* params);
    // Multiplies one step of the transform onto the current OpenGL matrix.
    virtual void ApplyGL();
    virtual void GetName(CString& name) const;
    virtual int GetKind() const;
    // A new symmetry of the same kind with the same flags and geometry; null for the generic one.
    virtual Symmetry* Clone() const;
    // One step of the transform applied to p.
    virtual void TransformPoint(SMat& p) const;

    // ---- COM references ----
    ULONG AddRef();
    // Deletes the symmetry when the count reaches 0; the result is then 0.
    ULONG Release();
    LONG GetRefCount() const { return m_refCount; }

    // ---- flags ----
    // Repeat count, reversing, visible and enabled; include-children stays as it is.
    void CopyFlags(const Symmetry& source);
    bool IsVisible() const { return m_visible != 0; }
    void SetVisible(bool visible) { m_visible = visible ? 1 : 0; }
    bool IsEnabled() const { return m_enabled != 0; }
    void Enable(bool enabled) { m_enabled = enabled ? 1 : 0; }
    // Each step of a reversing symmetry flips the front face of the draw.
    bool ReversesOrientation() const { return m_reverses != 0; }
    void SetReversesOrientation(bool reverses) { m_reverses = reverses ? 1 : 0; }
    bool IsIncludeChildren() const { return m_includeChildren != 0; }
    void SetIncludeChildren(bool include) { m_includeChildren = include ? 1 : 0; }
    int GetRepeatCount() const { return m_repeatCount; }
    // Whether n copies may follow the untransformed one: 0 to kMaxRepeatCount, and within the
    // copies its array allows a section when the symmetry belongs to one.
    bool AcceptsRepeatCount(int n) const;
    // The most copies one symmetry may add, from a file or from a host: more is damage, not design.
    static constexpr int kMaxRepeatCount = 1000;

    // ---- records ----
    // WORD visible, WORD enabled, WORD reverses, DWORD repeat count; the kinds add their geometry.
    void Serialize(CArchive& ar) override;
    // The second pass of the model file, pass 1 only: WORD include-children, read only from
    // files whose persistence-manager schema is 5 or more.
    void SerializeShared(int pass, CArchive& ar);

    static constexpr int kGenericKind = 1;
    static constexpr int kSharedPass = 1;
    static constexpr UINT kIncludeChildrenSchema = 5;

protected:
    // How a kind answers QueryInterface: its ISymmetry face (for ISymmetry, IUnknown and, with
    // axial set, IAxialSymmetry), its location table and, when it has one, its axis table.
    struct Tables {
        ILocation* location = nullptr;
        IAxis* axis = nullptr;
        bool axial = false;
    };
    HRESULT AnswerInterface(REFIID riid, void** ppv, const Tables& tables);
    // What a clone carries over of source's flags: CopyFlags' and include-children, so that a
    // copied section repeats its children exactly as the original did.
    void CopyFlagsForClone(const Symmetry& source);

    // The kinds turn about and mirror in unit directions: line becomes placed with its direction
    // normalised, unless that direction is too short to normalise (false, line unchanged).
    static bool PlaceLine(StraightLine& line, const StraightLine& placed);
    // A record whose line has no direction: the load fails with text for the user.
    [[noreturn]] static void RefuseLoadedLine(const char* text, const char* className);

private:
    ISymmetry* GetSymmetryFace();

    // The array that holds the symmetry, so that a count set on its own is checked against the
    // copies of the whole section; set and cleared by the array.
    friend class CSymmetryArray;
    const CSymmetryArray* m_array = nullptr;
    BYTE m_visible = 0;
    BYTE m_reverses = 0;
    BYTE m_enabled = 1;
    BYTE m_includeChildren = 1;
    int m_repeatCount = 1;
    LONG m_refCount = 1;
    std::unique_ptr<OwnedSymmetryFace> m_face;  // made on the first request
};
