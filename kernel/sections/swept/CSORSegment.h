#pragma once
// The swept segment of a surface of revolution: one profile segment revolved about the axis.
// It samples its profile element with the current mesh step and draws the band of quads
// between its two swept joints over the strip's shared table of angles.
//
// Ownership: the samples are its own; the angular table is the strip's, the joints are the
// strip's joint list's and the profile element is the profile's.
#include "CLineElem.h"
#include "CMLine.h"

class CDrawParams;
class CSORJoint;
class Mat;

class CSORSegment : public CLineElem {
public:
    // Kinds: which swept joints the constructor makes from the element's end points.
    static constexpr int kNoJoints = 0;
    static constexpr int kStartJoint = 1;
    static constexpr int kEndJoint = 2;
    static constexpr int kBothJoints = 3;
    static constexpr int kUnsampled = -1;
    // The most vertices one segment's band may have: a few seconds of drawing, some hundreds
    // of megabytes at most for whoever keeps them.
    static constexpr double kMaxBandVertices = 1 << 24;

    explicit CSORSegment(int kind, CMLine* element = nullptr);
    ~CSORSegment() override;
    CSORSegment(const CSORSegment&) = delete;
    CSORSegment& operator=(const CSORSegment&) = delete;

    CMLine* GetElement() const { return m_element; }
    void SetElement(CMLine* element) { m_element = element; }
    CSORJoint* GetStartJoint() const { return m_start; }
    CSORJoint* GetEndJoint() const { return m_end; }
    void SetStartJoint(CSORJoint* joint) { m_start = joint; }
    void SetEndJoint(CSORJoint* joint) { m_end = joint; }
    // Reverses the segment's direction.
    void SwapJoints();

    void SetTable(Mat* table) { m_table = table; }
    const Mat* GetTable() const { return m_table; }
    void SetCounts(int angular, int meridians);
    int GetAngularCount() const { return m_angular; }
    int GetMeridianCount() const { return m_meridians; }

    // Samples the element with the step; -1 (unsampled) for a step below 1e-10.
    void Sample(double step);
    int GetSampleCount() const { return m_sampleCount; }
    const PointAndNormal& GetSample(int i) const { return m_samples[i]; }

    // Vertex (i, a) of the band: i = 0 the element's start, i = P + 1 its end, else sample i;
    // a the angle index (a = N wraps to the first angle).
    void GetVertex(int i, int a, double position[3], double normal[3]) const;
    // The profile point vertex i of the band is revolved from, at the radius it is revolved at.
    C2DPoint GetProfilePoint(int i) const;

    using CLineElem::Draw;
    void Draw(CDrawParams* params) const;
    // Whether the band is drawn: sampled, with its table of angles, its element and its joints.
    bool CanDraw() const;
    // Whether the row of quads between vertices i and i + 1 is drawn: not when the two profile
    // points coincide (an element without length), as its quads would have no area.
    bool IsRowDrawn(int i) const;

private:
    void ProfileVertex(int i, C2DPoint& p, C2DPoint& n) const;
    void SendVertex(int i, int a, bool withNormal) const;
    void DrawSolid(const CDrawParams* params) const;
    void DrawNormals() const;
    void DrawWire(bool withNormal) const;

    Mat* m_table = nullptr;  // the strip's
    int m_capacity = 0;
    PointAndNormal* m_samples = nullptr;  // owned
    int m_sampleCount = kUnsampled;
    int m_angular = 0;
    int m_meridians = 0;
    CSORJoint* m_start = nullptr;  // the strip's
    CSORJoint* m_end = nullptr;    // the strip's
    CMLine* m_element = nullptr;   // the profile's
};
