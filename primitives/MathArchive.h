#pragma once
// Bare geometric records in the model file: vectors, lines and plane equations written as their
// IEEE doubles with no tag, count or version. The helper is built on the stack around one
// serialisation call and reads or writes according to the archive's direction. It refuses a
// value that is not finite; a short stream ends in the archive's own end-of-file exception.
#include "PlaneEquation.h"
#include "SMat.h"
#include "StraightLine.h"

class CArchive;

// Every double of the model file is a coordinate, a length, an angle or a frame value, and none
// of them means anything when it is not finite: such a record is refused (the archive
// exception) before any computation turns it into a count or a size.
bool IsReadableValue(double value);
void ReadFinite(CArchive& ar, double& value);
template <class... More>
void ReadFinite(CArchive& ar, double& value, More&... more)
{
    ReadFinite(ar, value);
    (ReadFinite(ar, more), ...);
}

class MathArchive {
public:
    explicit MathArchive(CArchive* ar) : archive(ar) {}
    virtual ~MathArchive() = default;

    void SerializeVector(SMat& v);           // 24 bytes: x, y, z
    void SerializeLine(StraightLine& line);  // 48 bytes: point, then direction
    void SerializePlaneEquation(PlaneEquation& e);  // 32 bytes: a, b, c, d

private:
    CArchive* archive;  // not owned
};
