#pragma once
// The section's and the boundary edge's view of the bare geometric records: the same vector and
// line records as MathArchive, plus the frame record (origin, X, Y; Z is rebuilt on reading).
#include "Frame.h"
#include "SMat.h"
#include "StraightLine.h"

class CArchive;

class GeomArchiveHelper {
public:
    explicit GeomArchiveHelper(CArchive* ar) : archive(ar) {}
    virtual ~GeomArchiveHelper() = default;

    void SerializeVector(SMat& v);           // 24 bytes
    void SerializeLine(StraightLine& line);  // 48 bytes
    // 72 bytes. Read values are taken as stored: nothing is normalised, Z = X x Y; a frame that
    // is not orthonormal within the frame's validity tolerance is refused.
    void SerializeFrame(Frame& f);
    // Whether the record SerializeFrame stores for f reads back: every stored value readable
    // and the frame rebuilt from them valid. A frame a host places is kept within this, so
    // that what is saved loads.
    static bool IsReadable(const Frame& f);

private:
    CArchive* archive;  // not owned
};
