/*
 * Sorts front nodes into a uniform grid of square cells so that a box query walks only nearby
 * chains. Reset fixes the origin, cell size and bucket counts, which Add and Collect then share
 * through Column and Row. Reset must therefore come first: until it succeeds m_heads is empty, Add
 * ignores nodes and Collect returns none.
 */
#include "MeshFrontGrid2D.h"

#include <algorithm>
#include <cmath>

namespace {

// Buckets about a step wide, as long as they are not many more than the nodes of a mesh.
constexpr double kBucketsPerNode = 64.0;
constexpr int kMinBuckets = 64;

}  // namespace

void MeshFrontGrid2D::Reset(const MeshFront2D& front, double minCell)
{
    m_heads.clear();
    m_entries.clear();
    if (front.empty()) return;
    double x1 = front.front()->x;
    double y1 = front.front()->y;
    m_x0 = x1;
    m_y0 = y1;
    for (const MeshFrontNode2D* node : front) {
        m_x0 = std::min(m_x0, node->x);
        m_y0 = std::min(m_y0, node->y);
        x1 = std::max(x1, node->x);
        y1 = std::max(y1, node->y);
    }
    const double width = x1 - m_x0;
    const double height = y1 - m_y0;
    const double buckets = std::max(kBucketsPerNode * static_cast<double>(front.size()), double(kMinBuckets));
    // For 100 nodes over 80 by 80 there are 6400 buckets, so the square root gives a cell of 1.
    // The side-over-buckets term bounds the count when the front is a flat line and the area is
    // zero; 1e-300 prevents division by zero when all nodes coincide.
    m_cell = std::max({minCell, std::sqrt(width * height / buckets), std::max(width, height) / buckets, 1e-300});
    if (!std::isfinite(m_cell) || !std::isfinite(width) || !std::isfinite(height)) return;
    m_columns = static_cast<int>(width / m_cell) + 1;
    m_rows = static_cast<int>(height / m_cell) + 1;
    m_heads.assign(static_cast<size_t>(m_columns) * m_rows, -1);
    for (MeshFrontNode2D* node : front) Add(node);
}

int MeshFrontGrid2D::Column(double x) const
{
    const double c = std::floor((x - m_x0) / m_cell);
    // Clamping before the cast keeps the conversion to int in range, and puts points outside the
    // extent in the border buckets, where Collect's equally clamped box finds them.
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_columns - 1)));
}

int MeshFrontGrid2D::Row(double y) const
{
    const double r = std::floor((y - m_y0) / m_cell);
    return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(m_rows - 1)));
}

void MeshFrontGrid2D::Add(MeshFrontNode2D* node)
{
    if (m_heads.empty() || !std::isfinite(node->x) || !std::isfinite(node->y)) return;
    int& head = m_heads[static_cast<size_t>(Row(node->y)) * m_columns + Column(node->x)];
    // The entry takes the old head as its next before head is overwritten. Links are indices, so
    // they survive growth of m_entries.
    m_entries.push_back({node, head});
    head = static_cast<int>(m_entries.size()) - 1;
}

// Whole buckets are returned, so nodes slightly outside the box can appear. Needs x0 <= x1 and y0
// <= y1.
void MeshFrontGrid2D::Collect(double x0, double y0, double x1, double y1, std::vector<MeshFrontNode2D*>& out)
{
    out.clear();
    if (m_heads.empty()) return;
    const int c0 = Column(x0), c1 = Column(x1), r0 = Row(y0), r1 = Row(y1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            // Points at the head or at an entry's next, so unlinking is the same at either place.
            int* link = &m_heads[static_cast<size_t>(r) * m_columns + c];
            while (*link >= 0) {
                Entry& entry = m_entries[*link];
                if (entry.node->HasAnglePos()) {
                    out.push_back(entry.node);
                    link = &entry.next;
                } else {
                    *link = entry.next;  // off the front: unlinked for good
                }
            }
        }
    }
}
