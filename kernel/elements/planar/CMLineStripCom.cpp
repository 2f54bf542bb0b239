// Reference counting, interface routing and the strip-to-strip distance of the 2D strip.
#include "CGeometryException.h"
#include "CMLine.h"
#include "CMLineStrip.h"
#include "ComGuard.h"
#include "NearestPair.h"

namespace {

constexpr WORD kPairFound = 1;
constexpr WORD kNoPair = 0;

void StorePoint(double out[2], const C2DPoint& p)
{
    if (out == nullptr) return;
    out[0] = p.x;
    out[1] = p.y;
}

}  // namespace

HRESULT CMLineStrip::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_I2DStrip || riid == IID_IUnknown) {
            *ppv = static_cast<I2DStrip*>(&m_stripFace);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

ULONG CMLineStrip::AddRef() { return static_cast<ULONG>(++m_refCount); }

ULONG CMLineStrip::Release()
{
    const LONG count = --m_refCount;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

HRESULT CMLineStrip::StripFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_I2DStrip) {
            *ppv = static_cast<I2DStrip*>(this);
            AddRef();
            return S_OK;
        }
        if (riid == IID_IUnknown) return m_strip.QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

HRESULT CMLineStrip::ProjectionFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IStripProjection) {
            *ppv = static_cast<IStripProjection*>(this);
            AddRef();  // every interface handed out carries its reference
            return S_OK;
        }
        if (riid == IID_IUnknown) return m_strip.QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

HRESULT CMLineStrip::ProjectionFace::DistToStrip(CMLineStrip* other, double* dist, WORD* flag,
                                                  double onThis[2], double onOther[2])
{
    return ComGuard([&] {
        return m_strip.DistToStrip(other, dist, flag, onThis, onOther);
    });
}

HRESULT CMLineStrip::ProjectionFace::Reserved1(void*, void*)
{
    return ComGuard([&] { return DISP_E_PARAMNOTOPTIONAL; });
}

HRESULT CMLineStrip::ProjectionFace::Reserved2(void*, void*, void*)
{
    return ComGuard([&] { return DISP_E_PARAMNOTOPTIONAL; });
}

HRESULT CMLineStrip::DistToStrip(CMLineStrip* other, double* dist, WORD* flag, double onThis[2],
                                 double onOther[2])
{
    if (other == nullptr || dist == nullptr || flag == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    try {
        PairDistance(*other, dist, flag, onThis, onOther);
    } catch (const CGeometryException&) {
        return E_FAIL;  // a zero-length segment has no foot to measure to
    }
    return S_OK;
}

// Every pair of complete segments, this strip's against the other's; a pair replaces the best
// only when strictly nearer, so the first nearest pair in list order wins. Each pair is measured
// between the pieces of curve themselves (NearestPair): the elements' own measure to another
// element looks at an arc's end points only and at a straight element's whole line.
void CMLineStrip::PairDistance(CMLineStrip& other, double* dist, WORD* flag, double onThis[2],
                               double onOther[2])
{
    double best = kNoDistance;
    C2DPoint bestThis(0.0, 0.0);
    C2DPoint bestOther(0.0, 0.0);
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CMLine* mine = SegmentAt(pos);
        GetNext(pos);
        for (POSITION otherPos = other.GetHeadPosition(); otherPos != nullptr;) {
            CMLine* theirs = other.SegmentAt(otherPos);
            other.GetNext(otherPos);
            if (!mine->IsComplete() || !theirs->IsComplete()) continue;
            C2DPoint nearThis;
            C2DPoint nearOther;
            const double d = NearestPair(*mine, *theirs, nearThis, nearOther);
            if (d < 0.0 || d >= best) continue;
            best = d;
            bestThis = nearThis;
            bestOther = nearOther;
        }
    }
    *dist = best;
    *flag = best < kNoDistance ? kPairFound : kNoPair;
    StorePoint(onThis, bestThis);
    StorePoint(onOther, bestOther);
}
