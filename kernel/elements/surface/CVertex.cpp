/*
 * Holds a point with its surface parameters and a set of normal records, the first of which lives
 * inline until a second is needed or the vertex is fully copied. From then on the records sit in a
 * reference-counted block that copies share, so a normal written through one vertex is seen by the
 * others. m_packed keeps the record count and a noted capacity, while StorageSize tells how many
 * slots really exist. Lookups by slot go through GetRecord, which gives null for a missing slot,
 * and writes by slot through WritableRecord, which grows the storage.
 */
#include "CVertex.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "CGeometryException.h"
#include "Frame.h"
#include "NumericConstants.h"
#include "SMat.h"

// Normal records beyond the inline one, shared by every vertex that copied them. Growing keeps
// the records in order, so a sharer never reads freed or moved storage.
class CVertex::RecordBlock {
public:
    explicit RecordBlock(int capacity) : m_records(new Vector3Value[capacity]), m_capacity(capacity) {}

    void AddRef() { ++m_refs; }
    void Release()
    {
        // The private destructor makes this the only way to destroy a block, so blocks must come
        // from new.
        if (--m_refs == 0) delete this;
    }

    int GetCapacity() const { return m_capacity; }
    Vector3Value* GetRecords() { return m_records.get(); }

    void Grow(int n)
    {
        if (n <= m_capacity) return;
        std::unique_ptr<Vector3Value[]> records(new Vector3Value[n]);
        std::copy(m_records.get(), m_records.get() + m_capacity, records.get());
        // Only the array is replaced and the block stays where it is, so sharers keep a valid
        // block pointer. A pointer to a single record taken before the growth no longer is.
        m_records = std::move(records);
        m_capacity = n;
    }

private:
    ~RecordBlock() = default;

    std::unique_ptr<Vector3Value[]> m_records;
    int m_capacity;
    // Starts at 1 for the vertex that creates the block; only further sharers call AddRef.
    int m_refs = 1;
};

namespace {

const Vector3Value kZeroRecord;

bool IsSlot(int slot)
{
    return slot >= 0 && slot < CVertex::kMaxRecords;
}

}  // namespace

CVertex::CVertex() = default;

CVertex::~CVertex()
{
    ReleaseBlock();
}

WORD CVertex::AddRef()
{
    return ++m_refCount;
}

WORD CVertex::Release()
{
    const WORD count = --m_refCount;
    // A vertex released to zero must have been made with new. The count is returned from a local
    // because the member is gone by then.
    if (count == 0) delete this;
    return count;
}

void CVertex::GetPosition(SMat& out) const
{
    out.Set(m_pos[0], m_pos[1], m_pos[2]);
}

void CVertex::SetPosition(const Mat& p)
{
    SetPosition(p(1), p(2), p(3));
}

void CVertex::SetPosition(double x, double y, double z)
{
    m_pos[0] = x;
    m_pos[1] = y;
    m_pos[2] = z;
}

void CVertex::GlVertex() const
{
    glVertex3d(m_pos[0], m_pos[1], m_pos[2]);
}

void CVertex::SetParam(double u, double v)
{
    m_param.x = u;
    m_param.y = v;
}

double CVertex::Distance2(const CVertex& o) const
{
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) sum += (o.m_pos[k] - m_pos[k]) * (o.m_pos[k] - m_pos[k]);
    return sum;
}

double CVertex::Distance(const CVertex& o) const
{
    return std::sqrt(Distance2(o));
}

double CVertex::Angle(const CVertex& a, const CVertex& b) const
{
    double dot = 0.0;
    for (int k = 0; k < 3; ++k) dot += (a.m_pos[k] - m_pos[k]) * (b.m_pos[k] - m_pos[k]);
    // These are squared lengths, so the tolerance below is compared with a square. From the origin
    // with a = (2, 0, 0) and b = (3, 3, 0), dot is 6, la 4 and lb 18, giving a cosine of about
    // 0.707 and an angle of pi/4.
    const double la = Distance2(a);
    const double lb = Distance2(b);
    if (la < num::kTolerance || lb < num::kTolerance)
        throw CGeometryException("zero vector in Angle()", "CVertex", "Angle");
    // Rounding can push the cosine of collinear points just beyond [-1, 1], where acos has no value.
    return std::acos(std::clamp(dot / std::sqrt(la) / std::sqrt(lb), -1.0, 1.0));
}

int CVertex::GetRecordCount() const
{
    return m_packed & kCountMask;
}

int CVertex::GetCapacity() const
{
    // A single record always has a place, inline or in a block, so the capacity is reported as 1
    // whatever the bits say.
    return GetRecordCount() == 1 ? 1 : CapacityBits();
}

void CVertex::SetRecordCount(int n)
{
    // A count out of range is ignored, not clamped.
    if (n < 0 || n > kMaxRecords || n == GetRecordCount()) return;
    if (n > CapacityBits()) {
        // One record fits inline, so a block is made only from 2 on. Lowering the count later
        // frees nothing and leaves the capacity bits as they are.
        if (n >= 2) GrowStorage(n);
        SetCapacityBits(n);
    }
    SetCountBits(n);
}

void CVertex::SetCountBits(int n)
{
    // n is not masked, so callers must keep it within 0 to kMaxRecords or it would spill into the
    // capacity bits.
    m_packed = static_cast<BYTE>((m_packed & ~kCountMask) | n);
}

void CVertex::SetCapacityBits(int n)
{
    m_packed = static_cast<BYTE>((m_packed & kCountMask) | (n << kCapacityShift));
}

int CVertex::StorageSize() const
{
    // A sharer may have grown the block, so this can exceed the vertex's own capacity bits; bounds
    // checks rely on this size.
    return m_pBlock != nullptr ? m_pBlock->GetCapacity() : 1;
}

Vector3Value* CVertex::Records()
{
    return m_pBlock != nullptr ? m_pBlock->GetRecords() : &m_inline;
}

const Vector3Value* CVertex::Records() const
{
    return m_pBlock != nullptr ? m_pBlock->GetRecords() : &m_inline;
}

// The inline record starts a new block, so records keep their slots when storage grows.
void CVertex::GrowStorage(int n)
{
    if (m_pBlock == nullptr) {
        m_pBlock = new RecordBlock(n);
        m_pBlock->GetRecords()[0] = m_inline;
        return;
    }
    m_pBlock->Grow(n);
}

CVertex::RecordBlock* CVertex::ShareableBlock() const
{
    if (m_pBlock == nullptr) {
        // Makes a block of one even for a lone inline record, since only a block can be shared.
        m_pBlock = new RecordBlock(1);
        m_pBlock->GetRecords()[0] = m_inline;
    }
    return m_pBlock;
}

void CVertex::ReleaseBlock()
{
    if (m_pBlock != nullptr) m_pBlock->Release();
    // m_inline is not kept up to date while a block exists, so the caller must attach another
    // block or be finished with the vertex.
    m_pBlock = nullptr;
}

const Vector3Value* CVertex::GetRecord(int slot) const
{
    // The bound is the storage, not the record count, so a slot written without raising the count
    // can still be read.
    return IsSlot(slot) && slot < StorageSize() ? &Records()[slot] : nullptr;
}

Vector3Value* CVertex::WritableRecord(int slot)
{
    if (!IsSlot(slot)) return nullptr;
    if (slot >= StorageSize()) {
        // Slot 1 on a vertex without a block makes a block of 2 and moves the inline record to
        // slot 0. The record count is left alone.
        GrowStorage(slot + 1);
        if (slot + 1 > CapacityBits()) SetCapacityBits(slot + 1);
    }
    return &Records()[slot];
}

void CVertex::GetNormal(int slot, SMat& out) const
{
    const Vector3Value* record = GetRecord(slot);
    (record != nullptr ? *record : kZeroRecord).GetVector(out);
}

void CVertex::SetNormal(int slot, const Vector3Value& v)
{
    if (Vector3Value* record = WritableRecord(slot)) record->Copy(v);
}

void CVertex::SetNormal(int slot, const SMat& v)
{
    if (Vector3Value* record = WritableRecord(slot)) record->SetVector(v);
}

void CVertex::AddNormal(const Vector3Value& v)
{
    Vector3Value& record = Records()[0];
    record.Add(v);
    // Normalizing after each addition makes the result depend on the order: the latest normal
    // weighs as much as all earlier ones together.
    record.Normalize();
}

void CVertex::GlNormal(int slot) const
{
    if (const Vector3Value* record = GetRecord(slot)) {
        const double n[3] = {record->x, record->y, record->z};
        glNormal3dv(n);
    }
}

BYTE CVertex::GetRecordFlag(int slot) const
{
    const Vector3Value* record = GetRecord(slot);
    return record != nullptr ? static_cast<BYTE>(record->tag) : 0;
}

void CVertex::SetRecordFlag(int slot, BYTE flag)
{
    if (Vector3Value* record = WritableRecord(slot)) record->tag = flag;
}

void CVertex::ClearNormals(int level)
{
    Vector3Value* records = Records();
    // Resets every allocated slot, also for vertices sharing the block; the storage itself stays.
    // From level 3 on the record count survives too.
    std::fill(records, records + StorageSize(), Vector3Value());
    if (level < 3) SetCountBits(0);
}

void CVertex::ClearNormal(int slot)
{
    if (IsSlot(slot) && slot < StorageSize()) Records()[slot].Clear();
}

void CVertex::CopyPosition(const CVertex& o)
{
    std::copy(o.m_pos, o.m_pos + 3, m_pos);
}

void CVertex::Copy(const CVertex& o)
{
    if (&o == this) return;
    CopyPosition(o);
    RecordBlock* block = o.ShareableBlock();
    if (block != m_pBlock) {
        // The source vertex still holds its reference to the new block, so releasing the old one
        // first cannot destroy it.
        ReleaseBlock();
        m_pBlock = block;
        m_pBlock->AddRef();
    }
    m_inline = o.m_inline;
    m_packed = o.m_packed;
    m_refCount = o.m_refCount;
    m_param = o.m_param;
}

void CVertex::Copy(const CVertex& o, int full)
{
    if (full != 0) {
        Copy(o);
    } else {
        CopyPosition(o);
    }
}

bool CVertex::SharesRecordsWith(const CVertex& o) const
{
    return m_pBlock != nullptr && m_pBlock == o.m_pBlock;
}

void CVertex::Transform(const Frame& f)
{
    SMat p;
    GetPosition(p);
    f.PointToGlobal(p);
    SetPosition(p);
    Vector3Value* records = Records();
    // Covers all storage, not just the counted records, so normals in uncounted slots turn with
    // the rest.
    for (int i = 0; i < StorageSize(); ++i) {
        SMat v;
        records[i].GetVector(v);
        f.VectorToGlobal(v);
        records[i].SetVector(v);
    }
}

void CVertex::DrawNormal(int slot, double length) const
{
    const Vector3Value* record = GetRecord(slot);
    if (record == nullptr) return;
    // Opens its own primitive, so it must not be called between glBegin and glEnd, unlike
    // GlVertex, which needs a surrounding pair.
    glBegin(GL_LINES);
    GlVertex();
    glVertex3d(m_pos[0] + length * record->x, m_pos[1] + length * record->y, m_pos[2] + length * record->z);
    glEnd();
}

bool CVertex::IsValid() const
{
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected as
    // well.
    for (double c : m_pos)
        if (!(std::fabs(c) <= num::kCoordinateBound)) return false;
    const int count = GetRecordCount();
    for (int i = 0; i < std::min(count, StorageSize()); ++i)
        if (!Records()[i].IsValid()) return false;
    // From two records on, the capacity bits must cover the count; one record needs no noted
    // capacity.
    return count < 2 || CapacityBits() >= count;
}
