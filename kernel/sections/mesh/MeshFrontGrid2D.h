#pragma once
// The planar front's nodes bucketed by position, so that a step can look at the front near
// the triangles it is about to make instead of walking the whole front. Nodes that leave the
// front (they lose their angle-list position) are dropped from their bucket when it is next
// read; the buckets are refilled whenever the mesher starts on a loop. A bucket is a chain
// through one array of entries, so that filling buckets allocates nothing per bucket.
#include <vector>

#include "MeshFrontNode2D.h"

class MeshFrontGrid2D {
public:
    // Buckets of at least minCell over the front's extent, not many more than its nodes.
    void Reset(const MeshFront2D& front, double minCell);
    void Add(MeshFrontNode2D* node);
    // The nodes still on the front in the buckets that meet the box.
    void Collect(double x0, double y0, double x1, double y1, std::vector<MeshFrontNode2D*>& out);
    bool Empty() const { return m_heads.empty(); }

private:
    int Column(double x) const;
    int Row(double y) const;

    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_cell = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    struct Entry {
        MeshFrontNode2D* node;
        int next;  // the bucket's next entry, or -1
    };
    std::vector<int> m_heads;  // each bucket's first entry, or -1
    std::vector<Entry> m_entries;
};
