#pragma once
// The outline of a swept section: an ordered chain of profile segments (CPrLine, CPrArc) joined
// by profile points (CPrPoint), open or closed. The segment list is the object itself; the joint
// list holds the start point of every segment in chain order, followed by the last segment's
// end point when the chain is open. A strip without segments may hold one joint (a one-point
// outline).
//
// The strip holds one reference to each of its elements and releases it at destruction. An
// element that an edit takes out of the strip is detached first and then released: a host that
// still holds the element's interface, or one of the element's profiles, keeps a live object
// that answers ERROR_INTERNAL_ERROR instead of a dangling pointer.
//
// As a COM object the strip answers IStrip and IJointFlag through its object QueryInterface;
// IStripEdit is reached through GetStripEdit (the section hands it out). When a section
// aggregates the strip (SetOuterUnknown), every face counts references on the section.
#include <vector>

#include "CStripBase.h"
#include "IJointFlag.h"
#include "IStrip.h"
#include "IStripEdit.h"
#include "PointsInOrder.h"

struct IElement;
class AngleArc;
class Box2D;
class CAxiBase;
class CPrElem;
class CPrLine;
class CPrPoint;

class CPrStrip : public CStripBase {
public:
    CPrStrip();
    ~CPrStrip() override;
    CPrStrip(const CPrStrip&) = delete;
    CPrStrip& operator=(const CPrStrip&) = delete;

    // ---- life and ownership ----

    // Null: the strip counts its own references.
    void SetOuterUnknown(IUnknown* outer) { m_outer = outer; }
    // Every joint and segment leaves the strip (detached and released) and both lists empty.
    void DeleteElements();
    // Takes the creator's reference. A segment without a start point starts at the last joint;
    // one without an end point ends at the first joint and so closes the chain.
    void AddSegment(CPrLine* segment);
    // A segment or joint replaced in its list by replacement, whose reference the strip takes;
    // old leaves the strip (detached, released). False when old is not in the strip.
    bool ReplaceElement(CPrElem* old, CPrElem* replacement);

    int GetSegmentCount() const { return GetCount(); }
    int GetJointCount() const { return m_joints.GetCount(); }
    // Null outside the list.
    CPrLine* GetSegment(int index) const;
    CPrPoint* GetJoint(int index) const;
    CPrPoint* GetFirstJoint() const;
    CPrPoint* GetLastJoint() const;
    // The first joint's axis; null without joints.
    CAxiBase* GetAxis() const;

    // ---- queries ----

    bool IsClosed() const;
    bool IsConsistent(bool deep) const;
    bool IsChainValid() const { return IsConsistent(true); }
    bool IsModified() const override;
    void GetBoundingBox(Box2D& box) const;
    // The segment that begins the chain; null without segments.
    POSITION FindChainStart() const;

    // ---- propagation to every segment and joint ----

    void SetAxis(CAxiBase* axis, bool update);
    void SetAxisOfSegments(CAxiBase* axis);
    void UpdateJoints(int level);
    void RebuildJointCurves();
    void SetModified(bool modified);
    void ClearModified();
    // The joints' flag characters, without change marks.
    void SetJointFlags(char flag);
    void InsertKnot(int index, double z);
    void NotifyKnotInserted(int index, double z);
    // False (nothing moved) for a shift shorter than the tolerance.
    bool Translate(double dx, double dy);
    bool CheckGeometry(int from, int to);

    // ---- editing ----

    // False when the segment is not in the strip or is an interior segment of an open chain.
    bool RemoveSegment(CPrLine* segment);
    // A segment goes to RemoveSegment; a joint is taken out of the chain (an inner joint merges
    // its two segments into one flat segment). False for anything else, and for an inner joint
    // of a closed chain of fewer than four joints.
    bool RemoveElement(CPrElem* element);
    // Whether RemoveElement would take the element out, judged before anything changes.
    bool CanRemoveElement(const CPrElem* element) const;
    // Whether the edit face's SplitSegment would split segment index: the segment has a cross
    // element with a middle at the axis's cross position.
    bool CanSplitSegmentAt(int index) const;
    // tail's elements are replaced by this strip's parts beyond the knot.
    void SplitAt(double z, int knot, CPrStrip& tail);
    // 1 when a closing flat segment was appended, else 0.
    int CloseChain(bool reverse);
    // Whether CloseChain would append a closing segment: an open chain of two or more.
    bool CanCloseChain() const { return GetCount() >= 2 && !IsClosed(); }
    // Puts both lists back in chain order when they are not.
    void Reorder();
    // Appends the source's segments from start (the first when null) with their joints; this
    // strip must be empty.
    void CollectChain(const CPrStrip& source, POSITION start);
    // The arc from the first to the last joint's polar angle at z: 1 when both radii agree, 0
    // when they do not or there is no joint (out emptied), -1 when both points are at the origin.
    int GetAngleRange(double z, AngleArc& out) const;
    bool IsCrossValidAt(double span) const;

    // ---- COM ----

    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    ULONG Release();
    // The strip's own count, whatever the outer object.
    LONG GetRefCount() const { return m_refCount; }
    // The faces, without a reference.
    IStrip* GetStripFace() { return &m_stripFace; }
    IStripEdit* GetStripEdit() { return &m_editFace; }
    IJointFlag* GetJointFlagFace() { return &m_jointFlagFace; }

protected:
    const CRuntimeClass* JointClass() const override;
    const CRuntimeClass* SegmentClass() const override;
    void CheckLoaded(const LoadedObjects& loaded) const override;

private:
    // The segments that meet at a joint.
    struct JointSegments {
        CPrLine* in = nullptr;   // ends at the joint
        CPrLine* out = nullptr;  // starts at the joint
    };

    class StripFace : public IStrip {
    public:
        explicit StripFace(CPrStrip& strip) : m_strip(strip) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_strip.AddRef(); }
        ULONG Release() override { return m_strip.Release(); }
        HRESULT GetJointCount(int* pnCount) override;
        HRESULT GetElement(int index, BOOL segment, IElement** ppIElem) override;
        HRESULT IsClosed(BOOL* pbClosed) override;

    private:
        CPrStrip& m_strip;
    };

    class EditFace : public IStripEdit {
    public:
        explicit EditFace(CPrStrip& strip) : m_strip(strip) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_strip.AddRef(); }
        ULONG Release() override { return m_strip.Release(); }
        HRESULT SplitSegment(int index) override;
        HRESULT RemoveElement(int index) override;
        HRESULT UpdateStrip() override;

    private:
        CPrStrip& m_strip;
    };

    class JointFlagFace : public IJointFlag {
    public:
        explicit JointFlagFace(CPrStrip& strip) : m_strip(strip) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_strip.AddRef(); }
        ULONG Release() override { return m_strip.Release(); }
        HRESULT GetJointFlag(int nJoint, short* pFlag) override;
        HRESULT SetJointFlag(int nJoint, short bFlag) override;

    private:
        CPrStrip& m_strip;
    };

    // Takes an element out of the strip's hands: detached, then the strip's reference released.
    static void Leave(CPrElem* element);
    // Snapshots of the lists, so that a visit may change them.
    std::vector<CPrLine*> Segments() const;
    std::vector<CPrPoint*> Joints() const;
    CPrLine* SegmentAt(POSITION pos) const;
    CPrPoint* JointAt(POSITION pos) const;
    POSITION NextCyclic(POSITION pos) const;
    POSITION PrevCyclic(POSITION pos) const;
    JointSegments FindJointSegments(const CPrPoint* joint) const;
    bool JointsFollowChain() const;
    void RebuildJointList();
    void CompleteJointList();
    void RemoveJoint(CPrPoint* joint);
    PointsInOrder OuterPointsOf(POSITION pos) const;
    bool CanRemoveSegment(const CPrLine* segment) const;
    void RemoveInnerJoint(CPrPoint* joint, const JointSegments& at);
    void CopyChain(CPrStrip& target) const;
    void ReverseChain();
    void SplitChainInto(double z, int knot, CPrStrip& tail);

    HRESULT GetElementFace(int index, BOOL segment, IElement** ppIElem);
    HRESULT SplitSegmentAt(int index);
    HRESULT RemoveSegmentAt(int index);
    HRESULT GetJointFlagAt(int nJoint, short* pFlag);
    HRESULT SetJointFlagAt(int nJoint, short bFlag);

    // Merging at a joint of a closed outline takes one joint away; three must remain.
    static constexpr int kMinClosedJointsToMerge = 4;

    StripFace m_stripFace;
    EditFace m_editFace;
    JointFlagFace m_jointFlagFace;
    int m_refCount = 1;
    IUnknown* m_outer = nullptr;
};
