#pragma once
// The straight segment of a swept section's outline: the outline piece between a start and an
// end profile point that is straight in every cross-section and sweeps one ruled surface
// patch (CLnLine) over each knot interval of the axis. The arc segment CPrArc derives from it.
//
// The end points are the joints of the outline strip and are shared with the neighbouring
// segments: the segment never releases or deletes them. It owns its patches. Its lifetime is
// governed by its reference count (1 at construction, the owner's): Release to 0 deletes it.
//
// As a COM object it answers IElement (its owned face, made by the com library through
// ElementFaces), IElementComp and, for an arc, IParamRange. A detached segment (taken out of
// its strip while a host held it) answers ERROR_INTERNAL_ERROR from every COM method but
// QueryInterface, AddRef and Release.
#include <memory>

#include "CLnLineArray.h"
#include "CPrElem.h"
#include "ElementCompFace.h"
#include "IElementComp.h"

class Box2D;
class C2DPoint;
class CLnLine;
class CMLine;
class CPrArc;
class CPrPoint;
class OwnedElementFace;
class PrElemDescriptor;
struct IElement;

class CPrLine : public CPrElem {
    DECLARE_SERIAL(CPrLine)

public:
    // Which end points (or patch curves) a creation makes.
    static constexpr int kStartPoint = 1;
    static constexpr int kEndPoint = 2;
    static constexpr int kBothPoints = 3;

    // No points, reference count 1, no patches.
    CPrLine();
    // New default profile points as mode asks (kStartPoint, kEndPoint, kBothPoints).
    explicit CPrLine(int mode);
    ~CPrLine() override;
    CPrLine(const CPrLine&) = delete;
    CPrLine& operator=(const CPrLine&) = delete;

    // ---- factory ----
    // A new CPrArc for an arc descriptor, else a new CPrLine, with the points the descriptor
    // asks for and its axis; the caller owns it.
    static CPrLine* CreatePrElement(const PrElemDescriptor& descriptor);
    // "CPrArc" for kind 1, otherwise "CPrLine".
    static const char* GetProfileElemClassName(int kind);

    // ---- element vocabulary ----
    bool IsValid() override;
    CString GetTypeName() const override { return "Flat Patch"; }
    void RevertChanges(bool clearModified) override;
    CElem* CreateNew() const override;
    CElem* CopyTo(CElem* target) const override;
    bool Assign(const CElem* source) override;
    bool Update() override;
    // Start and end point as object references (a shared point is stored once), then the
    // built byte (read and ignored).
    void Serialize(CArchive& ar) override;
    // Hands over both end points.
    void TakeApart(std::vector<CObject*>& parts) override;

    // ---- profile element slots ----
    void SetAxis(CAxiBase* axis) override;
    // out must be a CMLine: GetCrossection(z, CMLine&).
    bool GetCrossection(double z, CElem& out) override;
    // Forgets the points and the patches that hang on their curves.
    void Detach() override;

    // ---- segment slots, in this order ----
    virtual bool InitCurvature() { return false; }
    virtual bool IsConsistent(bool deep);
    virtual void Invalidate() { SetGeometryValid(false); }
    virtual void MakeFlat() {}
    virtual void RebuildSurfaceElements();
    // sampled set: false (a flat segment declines); else the union of the points' boxes.
    virtual bool GetBoundingBox(Box2D& box, bool sampled);
    virtual void InsertKnot(int index, double z);
    virtual void SplitAt(double z, int knot, CPrLine& tail);
    // side 3: the start point's segment mark; 1: the end point's; else the joint marks at
    // knot (side 2: knot + 1).
    virtual bool IsKnotModified(int knot, int side);
    virtual void AssignEnds(const CPrLine& other, int mode);
    virtual bool CheckGeometry(int from, int to);
    virtual void AttachSurfaceElement(CLnLine& patch, int i);
    virtual bool UpdateModified(bool deep);
    virtual bool RefreshModified() { return UpdateModified(true); }
    virtual bool ValidateAt(double z, const C2DPoint& p, bool atStart);
    virtual void NotifyKnotInserted(int index, double z);
    virtual void ClearModified() { SetModified(false); }
    virtual void CreatePoints(int kind, int mode);
    virtual void InitPoints(int kind, int mode) { CreatePoints(kind, mode); }
    virtual void Refresh(bool keep);
    // Negative: the start point refused; 1 changed, 0 nothing to do.
    virtual int PassThrough(double z, CMLine& cross);
    // Filled at z; the caller owns it.
    virtual CMLine* CreateCrossSection(double z, int kind);
    // A new CMLine with that end-point mode; the caller owns it.
    virtual CMLine* CreateCrossElement(int kind);
    // A new patch for interval i with new curves from the points as mode asks; the caller owns
    // the patch and those curves (a patch never deletes the curves it is given).
    virtual CLnLine* CreateSurfaceElement(int i, int mode);

    // ---- geometry ----
    bool GetCrossection(double z, CMLine& out);
    // The points' common kind (1 polar), else 0.
    int GetKind() const;
    bool IsArc() const;
    // 1 when either point's profiles hold an axial arc, else 0.
    int GetRefineLevel() const;
    bool SetStartCoordinates(double x, double y);
    bool SetEndCoordinates(double x, double y);

    // ---- surface patches ----
    void InitSurfaceElement(int i, CLnLine& patch);
    int GetSurfaceElementCount() const { return patches.GetCount(); }
    CLnLine* GetSurfaceElement(int i) const { return patches.GetAt(i); }
    // Takes patch; sizes the array to the interval count when it is empty.
    void SetSurfaceElement(int i, CLnLine* patch);

    // ---- state ----
    bool IsModifiedDeep(bool deep) const;
    // Runs the segment the other way over the same surface: swaps the end points.
    virtual void Reverse();
    void CreatePointsWithAxis(int kind, int mode, int segmentKind);
    CPrPoint* GetStartPoint() const { return startPoint; }
    CPrPoint* GetEndPoint() const { return endPoint; }
    void SetStartPoint(CPrPoint* p) { startPoint = p; }
    void SetEndPoint(CPrPoint* p) { endPoint = p; }

    // ---- splitting ----
    // A new segment from p to this end; this segment then ends at the new point. The caller
    // puts both into the strip.
    CPrLine* SplitAtPoint(const C2DPoint& p);
    // Splits along the iso-curve at cross parameter t; null (this unchanged) when an iso-curve
    // cannot be fitted.
    CPrLine* SplitAtCrossParam(double t);
    // Takes back a split at a cross parameter whose tail has not joined a strip: this segment
    // ends at the tail's end again, on that point's curves, with the change mark it had before
    // (modified); the tail goes, with the start point it made.
    void UndoSplit(CPrLine* tail, bool modified);

    // ---- COM ----
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    // Deletes the segment (never its points) at 0.
    ULONG Release();
    LONG GetRefCount() const { return refCount; }
    // The owned IElement face; null when no com library is linked.
    IElement* GetElementFace();
    IElementComp* GetElementCompFace() { return &compFace; }

    // The IElement behaviour without strings; the com face converts names, forwards here and
    // guards the call (ComGuard). Each answers ERROR_INTERNAL_ERROR when the segment is detached.
    HRESULT GetParamCount(int* pnCount);
    HRESULT GetParam(int index, double* pd);
    HRESULT SetParam(int index, double d);
    // *name := "Radius" or "Curvature".
    HRESULT GetParamName(int index, const char** name);
    HRESULT GetParamId(const char* name, int* plId);
    HRESULT GetElemClassName(const char** name);
    HRESULT GetParamComponent(int index, IStrip** ppIStrip);

protected:
    // The end points of a record being read, kept apart until the whole record is in.
    struct LoadedEnds {
        CPrPoint* start = nullptr;
        CPrPoint* end = nullptr;
        const CArchive* archive = nullptr;
        size_t mark = 0;  // the archive's load mark before the points were read
    };
    void StoreEnds(CArchive& ar) const;
    // Deletes the points it created when the read fails.
    static LoadedEnds ReadEnds(CArchive& ar);
    // Deletes the points the read created (the record failed later).
    static void DiscardEnds(LoadedEnds& ends);
    void TakeEnds(const LoadedEnds& ends);

    void SetSideFlags(int i, CLnLine& patch) const;
    // InitSurfaceElement, then new curves from the points as mode asks (the caller of
    // CreateSurfaceElement owns them).
    void FillSurfaceElement(CLnLine& patch, int i, int mode);
    // The interval count of the axis; 0 without one.
    int GetIntervalCount() const;

    CPrPoint* endPoint = nullptr;
    CPrPoint* startPoint = nullptr;
    CLnLineArray patches;

private:
    bool SplitIntervals(CPrLine& tail, double t);
    // The arc behind a parameter access: ERROR_INTERNAL_ERROR when detached,
    // DISP_E_PARAMNOTFOUND for a flat segment.
    HRESULT FindParamOwner(CPrArc** arc);

    std::unique_ptr<OwnedElementFace> elementFace;  // made on first request
    ElementCompFace<CPrLine> compFace{*this};
    int refCount = 1;
};
