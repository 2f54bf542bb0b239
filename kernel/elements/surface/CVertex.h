#pragma once
// A mesh vertex: a world position, a parameter point in its cell's unit square and one normal
// record per smooth region that meets there (two on a crease). Vertices are shared between
// cells and edges by a 16-bit reference count.
//
// The first record lives inline, so the common single-normal vertex allocates nothing. More
// records live in a reference-counted block: a copy (a mesher's front node made from a boundary
// vertex) shares the block and counts it, so neither side can free or move records the other
// still reads. A vertex whose record is still inline moves it into a block when it is copied,
// so that a normal written later on either side (the cells compute corner normals after the
// fronts are made) reaches both. Growing a shared block grows it for every sharer.
#include "AfxTypes.h"
#include "C2DPoint.h"
#include "CObject.h"
#include "Vector3Value.h"

class Frame;
class Mat;
class SMat;

class CVertex : public CObject {
public:
    // 1.2e10 in any coordinate marks a vertex whose position was never evaluated.
    static constexpr double kUnevaluated = 1.2e10;
    // The record count has three bits.
    static constexpr int kMaxRecords = 7;

    CVertex();
    CVertex(const CVertex&) = delete;
    CVertex& operator=(const CVertex&) = delete;
    ~CVertex() override;

    // The 16-bit count; Release deletes the vertex when it reaches 0 (heap vertices only).
    WORD AddRef();
    WORD Release();
    WORD GetRefCount() const { return m_refCount; }

    void GetPosition(SMat& out) const;
    void SetPosition(const Mat& p);  // components 1 to 3
    void SetPosition(double x, double y, double z);
    double GetX() const { return m_pos[0]; }
    double GetY() const { return m_pos[1]; }
    double GetZ() const { return m_pos[2]; }
    const double* GetPositionData() const { return m_pos; }
    void GlVertex() const;

    C2DPoint& GetParam() { return m_param; }
    const C2DPoint& GetParam() const { return m_param; }
    void SetParam(double u, double v);

    double Distance(const CVertex& o) const;
    double Distance2(const CVertex& o) const;
    // The angle here between the directions to a and to b; throws CGeometryException
    // "zero vector in Angle()" when either direction has no length.
    double Angle(const CVertex& a, const CVertex& b) const;

    // Record storage. The count is what the cell uses; the capacity is what is allocated
    // (GetCapacity answers 1 while the count is 1). Counts above kMaxRecords are refused.
    int GetRecordCount() const;
    void SetRecordCount(int n);
    int GetCapacity() const;

    // Slots outside 0..kMaxRecords-1 are refused: reads give a zero vector and flag 0, writes
    // do nothing. A write beyond the allocated records grows the storage first.
    void GetNormal(int slot, SMat& out) const;
    const Vector3Value* GetRecord(int slot) const;  // null outside the allocated records
    void SetNormal(int slot, const Vector3Value& v);
    void SetNormal(int slot, const SMat& v);
    // Adds v to record 0 and renormalises it (a sum too short to normalise stays as it is).
    void AddNormal(const Vector3Value& v);
    void GlNormal(int slot) const;
    BYTE GetRecordFlag(int slot) const;
    void SetRecordFlag(int slot, BYTE flag);
    // Zeroes every record and flag; below level 3 the count drops to 0 (storage is kept).
    void ClearNormals(int level);
    void ClearNormal(int slot);

    // Full copy: position, records (shared, not duplicated, also a single inline record),
    // packed byte, reference count and parameter point.
    void Copy(const CVertex& o);
    void CopyPosition(const CVertex& o);
    void Copy(const CVertex& o, int full);  // non-zero: Copy, else CopyPosition

    void Transform(const Frame& f);
    void DrawNormal(int slot, double length) const;
    bool IsValid() const;

    // True when this vertex and o read the same record storage.
    bool SharesRecordsWith(const CVertex& o) const;

private:
    class RecordBlock;

    static constexpr BYTE kCountMask = 0x07;
    static constexpr int kCapacityShift = 5;

    int StorageSize() const;
    Vector3Value* Records();
    const Vector3Value* Records() const;
    Vector3Value* WritableRecord(int slot);
    void GrowStorage(int n);
    // The block that holds the records, made from the inline record when there is none yet.
    RecordBlock* ShareableBlock() const;
    void ReleaseBlock();
    int CapacityBits() const { return m_packed >> kCapacityShift; }
    void SetCountBits(int n);
    void SetCapacityBits(int n);

    double m_pos[3] = {kUnevaluated, kUnevaluated, kUnevaluated};
    C2DPoint m_param;
    // Null while the inline record is the storage. A copy of this vertex moves the record into
    // a block: where the records live changes, not what they hold, hence mutable.
    mutable RecordBlock* m_pBlock = nullptr;
    Vector3Value m_inline;
    BYTE m_packed = 0;  // bits 0-2 record count, bits 5-7 capacity
    WORD m_refCount = 1;
};
