#pragma once
// Everything a surface of revolution is made of: the 2D profile (x the axial position, y the
// distance from the axis), one swept segment per profile segment, one swept joint per profile
// joint, and the table of sines and cosines that every swept segment shares. The profile is the
// persistent truth; the swept lists are derived from it when the structure is not built (a new
// strip, a load) and are kept in step by the editing operations afterwards.
//
// Ownership: the strip owns the profile's segments and joints (the profile lists do not) and
// its swept segments and joints. Each profile segment and joint names the swept object made
// from it through its tag (the swept object's pick name, which FromPickName resolves).
//
// COM: the strip answers I2DStrip and IJointFlag; their references are counted on the outer
// unknown (the section's I3DObject face).
#include <vector>

#include "CMLineStrip.h"
#include "CObList.h"
#include "I2DStrip.h"
#include "IJointFlag.h"
#include "Mat.h"

class CArchive;
class CDrawParams;
class CSORJoint;
class CSORSegment;
class CVertex;

class CSORStrip {
public:
    // The process-wide spacing of drawn meridians starts here and only grows.
    static constexpr double kInitialCoarseSpacing = 15.0;
    static constexpr double kCoarseStepFactor = 1.5;
    static constexpr int kMinMeridians = 4;
    static constexpr int kMinAngleSteps = 32;
    static constexpr int kMinAngularCount = 3;
    // The table is kept while the spacing it gives is within this fraction of the step.
    static constexpr double kKeepTableFraction = 0.2;
    static constexpr double kTableGrowth = 1.4;

    CSORStrip();
    ~CSORStrip();
    CSORStrip(const CSORStrip&) = delete;
    CSORStrip& operator=(const CSORStrip&) = delete;

    // ---- the strip's operations ----
    bool Update(bool force);
    void UpdateNormals(CMLine* element);
    bool InsertElementAfter(CMLine* element, const C2DPoint* point);
    bool ReplaceElement(CMLine* oldElement, CMLine* newElement);
    bool RemoveSegment(CMLine* element);
    bool RemoveJoint(C2DPoint* point);
    bool CloseProfile(bool reverse);
    void SetCustomAngles(bool on) { m_customMode = on ? 1 : 0; }
    void SetCustomAngleValues(const std::vector<double>& angles) { m_customAngles = angles; }
    bool IsCustomAngles() const { return m_customMode != 0; }
    bool IsValid();
    // A profile point's y is its distance from the axis: below the axis it has no meaning, and
    // beyond the coordinate bound every vertex of the kernel keeps it would revolve into none.
    static bool IsRevolvable(const C2DPoint* point);
    // The radius a profile point is revolved at: one within the tolerance of the axis is on it,
    // so that what is revolved there meets in one point, not in a circle a rounding wide.
    static double RevolvedRadius(double y);
    bool ProfileIsRevolvable() const;
    // The accept step of a joint edit: the profile's own, refused where it is not revolvable.
    bool AcceptJointMove(C2DPoint* joint);
    // The revolved start point of the first profile segment (edge 0) or the end point of the
    // last one (edge 1) at angle index k mod N; false when there is no such point.
    bool GetRimPoint(int edge, int k, double out[3]) const;
    bool GetRimPoint(int edge, int k, CVertex& vertex) const;
    // The profile point a rim is revolved from: the first segment's start (edge 0) or the last
    // one's end; null when there is none.
    const C2DPoint* GetRimProfilePoint(int edge) const;
    double GetFirstJointX() const;
    double GetLastJointX() const;
    void SetProfileModified(bool modified);

    // ---- resolution ----
    void UpdateResolution();
    void BuildSinCosTable(int n);
    int GetAngularCount() const { return m_angularCount; }
    int GetMeridianCount() const { return m_meridianCount; }
    const Mat& GetTable() const { return m_table; }
    static double GetCoarseSpacing();

    // ---- the profile and the swept lists ----
    CMLineStrip& GetProfile() { return m_profile; }
    const CMLineStrip& GetProfile() const { return m_profile; }
    // Appends an element to the profile (CMLineStrip::AddSegment); the structure is rebuilt on
    // the next Update.
    void AddProfileSegment(CMLine* element);
    // Deletes every profile segment and joint and the swept lists.
    void DeleteProfile();
    bool IsProfileClosed() const;
    int GetSegmentCount() const { return static_cast<int>(m_segments.GetCount()); }
    int GetJointCount() const { return static_cast<int>(m_joints.GetCount()); }
    CSORSegment* GetSegment(int i) const;
    CSORJoint* GetJoint(int i) const;
    // The swept segment made from a profile element, and its node in the segment list.
    CSORSegment* SweptOf(const CMLine* element) const;
    CSORJoint* SweptOf(const C2DPoint* point) const;
    POSITION FindSegmentNode(const CMLine* element) const;
    bool IsStructureBuilt() const { return m_structureBuilt != 0; }
    bool IsBuilt() const { return m_built != 0; }

    void Draw(CDrawParams* params);

    // The profile record, then one corner byte per swept joint; reading rebuilds the swept
    // structure from the profile before it reads the bytes.
    void Serialize(CArchive& ar);

    // ---- COM ----
    void SetOuterUnknown(IUnknown* outer) { m_outer = outer; }
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    ULONG Release();
    I2DStrip* GetStripFace() { return &m_stripFace; }
    IJointFlag* GetJointFlagFace() { return &m_jointFlagFace; }
    BOOL GetJointFlag(C2DPoint* point) const;
    void SetJointFlag(C2DPoint* point, BOOL flag);

private:
    class StripFace : public I2DStrip {
    public:
        explicit StripFace(CSORStrip& strip) : m_strip(strip) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_strip.AddRef(); }
        ULONG Release() override { return m_strip.Release(); }
        bool HasSegment(CMLine* segment) override;
        bool HasJoint(C2DPoint* joint) override { return m_strip.m_profile.HasJoint(joint); }
        BOOL GetJointFlag(C2DPoint* joint) override { return m_strip.GetJointFlag(joint); }
        void SetJointFlag(C2DPoint* joint, BOOL flag) override { m_strip.SetJointFlag(joint, flag); }
        bool IsEndJoint(C2DPoint* joint) override { return m_strip.m_profile.IsEndJoint(joint); }
        bool IsValid() override { return m_strip.IsValid(); }
        bool UpdateAtJoint(C2DPoint* joint) override { return m_strip.AcceptJointMove(joint); }
        void GetJointTangent(C2DPoint* joint, AngularRanges& set) override
        {
            m_strip.m_profile.GetJointTangent(joint, set);
        }

    private:
        CSORStrip& m_strip;
    };

    class JointFlagFace : public IJointFlag {
    public:
        explicit JointFlagFace(CSORStrip& strip) : m_strip(strip) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_strip.AddRef(); }
        ULONG Release() override { return m_strip.Release(); }
        HRESULT GetJointFlag(int nJoint, short* pFlag) override;
        HRESULT SetJointFlag(int nJoint, short bFlag) override;

    private:
        // S_OK with the joint, or the refusal for the index.
        HRESULT FindJoint(int nJoint, CSORJoint** joint) const;
        CSORStrip& m_strip;
    };

    std::vector<CSORSegment*> SegmentVector() const;
    std::vector<CMLine*> ProfileVector() const;
    void DeleteSwept();
    void RebuildStructure();
    void AddSegmentFor(CMLine* element, bool more, bool closed);
    CSORJoint* AppendJoint(C2DPoint* point);
    std::vector<size_t> FindRun(CMLine* element, const std::vector<CSORSegment*>& segments, bool closed) const;
    void ComputeJointNormals(size_t index, const std::vector<CSORSegment*>& segments, bool closed);
    void ComputeEndNormal(const std::vector<CSORSegment*>& segments);
    bool ChooseResolution(double radius, int& angular, int& meridians) const;
    double LargestRadius() const;
    void GiveCounts();
    void GiveTable();
    void Link(CMLine* element, CSORSegment* segment);
    void Link(C2DPoint* point, CSORJoint* joint);
    void RelinkInOrder();
    void ReverseChains();
    void RemoveSweptSegment(CSORSegment* segment);
    void RemoveSweptJoint(CSORJoint* joint);
    void RemoveProfileSegment(CMLine* element);
    void RemoveProfileJoint(C2DPoint* point);
    void ReorderAfterGap(size_t gap);
    bool RemoveEndSegment(size_t index, size_t count);
    bool MergeAtJoint(CMLine* previous, CMLine* next, C2DPoint* point);
    void ReadCornerBytes(CArchive& ar);
    bool SweptChainValid(bool closed) const;
    bool ProfileLinksValid() const;
    bool ProfileChainValid();

    CObList m_segments;  // CSORSegment, owned
    CObList m_joints;    // CSORJoint, owned
    StripFace m_stripFace{*this};
    IUnknown* m_outer = nullptr;
    JointFlagFace m_jointFlagFace{*this};
    CMLineStrip m_profile;
    Mat m_table;
    std::vector<double> m_customAngles;
    int m_meridianCount = 0;
    int m_angularCount = 0;
    BYTE m_built = 0;
    BYTE m_customMode = 0;
    BYTE m_structureBuilt = 0;
};
