#pragma once
// The strip of 2D segments (CMLine and CMArc) sharing C2DPoint joints. It builds and checks its
// joint list, accepts or refuses moved joints for the joint editor (I2DStrip), measures itself
// against another strip (IStripProjection) and moves a joint while keeping the sweep of the arc
// that starts there.
//
// Reference counted: the count is 1 after construction and belongs to the creator; the strip
// deletes itself when Release brings it to 0. The object-level QueryInterface hands out
// I2DStrip only; IStripProjection is reached through GetStripProjection.
#include "CStripBase.h"
#include "I2DStrip.h"
#include "IStripProjection.h"

class AngularRanges;
class C2DPoint;
class CMArc;
class CMLine;

class CMLineStrip : public CStripBase {
public:
    CMLineStrip();
    ~CMLineStrip() override;

    // Appended after the base's slots. Null: nothing. A segment without a start takes the last
    // joint (a new point in a strip without joints); one without an end closes the strip at the
    // first joint; points it brings are appended to the joint list.
    virtual void AddSegment(CMLine* segment);

    // Update (or Validate(true)) on every segment; then, only when the joint list is empty, the
    // joints are rebuilt from the chain. False when a segment refuses.
    bool RebuildJoints();
    bool RebuildJointsChecked();

    // (xmin, xmax, ymin, ymax, zmin, zmax).
    void GetExtent(double box[6]);
    void SetModified(bool modified);
    bool IsClosed() const;
    // The segment that begins the chain; null for an empty strip.
    POSITION FindChainStart() const;

    bool HasSegment(CMLine* segment) const;
    bool HasJoint(C2DPoint* joint) const;
    bool IsEndJoint(C2DPoint* joint) const;
    bool IsValid();
    bool UpdateAtJoint(C2DPoint* joint);
    void GetJointTangent(C2DPoint* joint, AngularRanges& set);

    // Results of MoveJointKeepSweep.
    static constexpr int kMoved = 1;
    static constexpr int kUnchanged = 0;
    static constexpr int kRefused = -1;
    // A refused move leaves the joint, its neighbours and their modified bytes as they were,
    // touching no saved copy older than the move.
    int MoveJointKeepSweep(C2DPoint* joint, const C2DPoint* position, bool saveState);

    HRESULT DistToStrip(CMLineStrip* other, double* dist, WORD* flag, double onThis[2], double onOther[2]);

    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    ULONG Release();
    LONG GetRefCount() const { return m_refCount; }
    // The projection face, without a reference.
    IStripProjection* GetStripProjection() { return &m_projectionFace; }

    // Nothing is answered farther apart than this.
    static constexpr double kNoDistance = 1.6e308;

protected:
    const CRuntimeClass* JointClass() const override;
    const CRuntimeClass* SegmentClass() const override;
    void CheckLoaded(const LoadedObjects& loaded) const override;

private:
    // The segments that meet at a joint.
    struct JointSegments {
        CMLine* previous = nullptr;
        CMLine* next = nullptr;
        bool Belongs() const { return previous != nullptr || next != nullptr; }
    };
    class JointMove;

    class StripFace : public I2DStrip {
    public:
        explicit StripFace(CMLineStrip& strip) : m_strip(strip) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_strip.AddRef(); }
        ULONG Release() override { return m_strip.Release(); }
        bool HasSegment(CMLine* segment) override { return m_strip.HasSegment(segment); }
        bool HasJoint(C2DPoint* joint) override { return m_strip.HasJoint(joint); }
        BOOL GetJointFlag(C2DPoint*) override { return TRUE; }  // 2D joints carry no flag
        void SetJointFlag(C2DPoint*, BOOL) override {}
        bool IsEndJoint(C2DPoint* joint) override { return m_strip.IsEndJoint(joint); }
        bool IsValid() override { return m_strip.IsValid(); }
        bool UpdateAtJoint(C2DPoint* joint) override { return m_strip.UpdateAtJoint(joint); }
        void GetJointTangent(C2DPoint* joint, AngularRanges& set) override { m_strip.GetJointTangent(joint, set); }

    private:
        CMLineStrip& m_strip;
    };

    class ProjectionFace : public IStripProjection {
    public:
        explicit ProjectionFace(CMLineStrip& strip) : m_strip(strip) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_strip.AddRef(); }
        ULONG Release() override { return m_strip.Release(); }
        HRESULT DistToStrip(CMLineStrip* other, double* dist, WORD* flag, double onThis[2],
                            double onOther[2]) override;
        HRESULT Reserved1(void*, void*) override;
        HRESULT Reserved2(void*, void*, void*) override;

    private:
        CMLineStrip& m_strip;
    };

    CMLine* SegmentAt(POSITION pos) const;
    POSITION NextCyclic(POSITION pos) const;
    POSITION PrevCyclic(POSITION pos) const;
    JointSegments FindJointSegments(const C2DPoint* joint) const;
    bool RebuildWith(bool (*refresh)(CMLine&));
    void RebuildJointList();
    bool ChainJointsInOrder() const;
    bool AllComplete() const;
    void PairDistance(CMLineStrip& other, double* dist, WORD* flag, double onThis[2], double onOther[2]);

    StripFace m_stripFace;
    ProjectionFace m_projectionFace;
    LONG m_refCount = 1;
};
