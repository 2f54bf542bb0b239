#pragma once
// Helpers for the mesh object tests: a side curve that samples a straight segment, stand-in
// cell pointers and a guard for the process-wide mesh step.
#include <vector>

#include "CBundleMorphism.h"
#include "CurveSampler.h"
#include "CVertex.h"
#include "MeshStepScope.h"
#include "ModelContext.h"
#include "Vector3Value.h"

class CCellBase;

namespace mesh_test {

// Samples the segment from a to b at n evenly spaced points and remembers every request.
class SegmentSampler : public CurveSampler {
public:
    SegmentSampler(const MorphPoint& a, const MorphPoint& b, int* destroyed = nullptr)
        : m_a(a), m_b(b), m_destroyed(destroyed)
    {
    }
    ~SegmentSampler() override
    {
        if (m_destroyed != nullptr) ++*m_destroyed;
    }

    void Sample(int n, MorphPoint* out) override
    {
        requests.push_back(n);
        for (int i = 0; i < n; ++i) {
            const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
            out[i] = {m_a.x + t * (m_b.x - m_a.x), m_a.y + t * (m_b.y - m_a.y), m_a.z + t * (m_b.z - m_a.z)};
        }
    }

    std::vector<int> requests;

private:
    MorphPoint m_a;
    MorphPoint m_b;
    int* m_destroyed;
};

// Distinct cell addresses for the edge's cell slots; never dereferenced.
inline CCellBase* FakeCell(int i)
{
    static char cells[4];
    return reinterpret_cast<CCellBase*>(&cells[i]);
}

inline Vector3Value Record(double x, double y, double z)
{
    Vector3Value v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

}  // namespace mesh_test
