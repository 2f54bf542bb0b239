#pragma once
// A mesh edge shared by at most two cells: two end vertices, the vertices between them (one
// array, start to end), the curve the edge follows and a crease flag. Edges are shared by a
// 16-bit reference count; each cell side that uses the edge holds one reference.
#include "AfxTypes.h"
#include "CObject.h"

class CCellBase;
class CDrawParams;
class CRenderDC;
class CurveSampler;
class CVertex;
class SMat;

class CCellEdge : public CObject {
public:
    // Constructor modes: which end vertices the edge makes, and whether it owns them.
    enum EndMode : int { noEnds = 0, makeStart = 1, makeEnd = 2, makeBoth = 3, makeAndOwnBoth = 4 };
    // The drawn curve of an edge has at most this many points, at least kMinDrawPoints.
    static constexpr int kMaxDrawPoints = 500;
    static constexpr int kMinDrawPoints = 2;

    CCellEdge();
    // A negative inner count is taken as 0.
    CCellEdge(int innerCount, int mode);
    CCellEdge(const CCellEdge&) = delete;
    CCellEdge& operator=(const CCellEdge&) = delete;
    ~CCellEdge() override;

    WORD AddRef();
    WORD Release();  // deletes the edge when the count reaches 0
    WORD GetRefCount() const { return m_refCount; }

    // 0 (or less) the start, above the inner count the end, else inner vertex i-1.
    CVertex* GetVertex(int i) const;
    CVertex* GetVertex(int i, bool reversed) const;
    // Inner vertex i counted from the start, or from the end when reversed; null outside.
    CVertex* GetInnerVertex(int i, bool reversed) const;
    CVertex* GetStart() const { return m_pStart; }
    CVertex* GetEnd() const { return m_pEnd; }
    void SetStart(CVertex* v) { m_pStart = v; }
    void SetEnd(CVertex* v) { m_pEnd = v; }
    int GetInnerCount() const { return m_innerCount; }

    // The distance of the ends (0 without both ends); caches it when asked and none is stored.
    double GetLength(bool cache);
    double GetCachedLength() const { return m_length; }
    // The length measured along the edge's curve, which the ends' distance only bounds.
    void SetLength(double length) { m_length = length; }

    bool GetEndTangent(bool atStart, SMat& out) const;
    bool GetEndTangent(int i, bool reversed, SMat& out) const;
    // 0 when either end tangent is missing.
    double GetTurnAngle(bool reversed, const SMat& normal) const;

    // Cells: at most two, never the same one twice.
    bool AddCell(CCellBase* cell);
    void SetCell(CCellBase* cell, bool second);
    CCellBase* GetCell(bool second) const { return second ? m_pSecondCell : m_pFirstCell; }
    int GetCellIndex(const CCellBase* cell) const;
    CCellBase* OtherCell(const CCellBase* cell) const;
    bool HasTwoCells() const { return m_pFirstCell != nullptr && m_pSecondCell != nullptr; }
    void ToggleCell(CCellBase* cell);

    bool IsCrease() const { return m_bCrease != 0; }
    void SetCrease(bool crease);
    bool ReapplyCrease();
    bool IsModified() const { return m_bModified != 0; }
    void SetModified(bool modified) { m_bModified = modified ? 1 : 0; }
    bool OwnsEnds() const { return m_bOwnsEnds != 0; }
    void SetOwnsEnds(bool owns) { m_bOwnsEnds = owns ? 1 : 0; }

    void SetInnerCount(int n);
    void SetInnerCount(int n, bool crease);
    void MakeEnds();
    void SetInnerParam(int coord, double value);

    CurveSampler* GetSideCurve() const { return m_pSideCurve; }
    // Takes ownership; the curve held before is deleted.
    void SetSideCurve(CurveSampler* curve);

    void Reset(int level);
    bool IsValid(int level) const;
    void Draw(CRenderDC* renderDC, const CDrawParams* drawParams) const;

private:
    void ReleaseInner();
    void AllocateInner(int n);
    void SetInnerRecordCounts(bool crease);
    bool HasDistinctVertices() const;
    bool HasEvenSpacing() const;
    void DrawVertexStrip() const;
    void DrawSideCurve(const CRenderDC* renderDC) const;

    double m_length = -1.0;
    CVertex* m_pStart = nullptr;
    CVertex* m_pEnd = nullptr;
    CVertex* m_pInner = nullptr;
    int m_innerCount = 0;
    CurveSampler* m_pSideCurve = nullptr;  // owned
    CCellBase* m_pFirstCell = nullptr;
    CCellBase* m_pSecondCell = nullptr;
    BYTE m_bCrease = 0;
    BYTE m_bModified = 0;
    WORD m_refCount = 1;
    BYTE m_bOwnsEnds = 0;
    BYTE m_bOwnsInner = 0;
};
