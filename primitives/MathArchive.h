#pragma once
// Bare geometric records in the model file: vectors, lines and plane equations written as their
// IEEE doubles with no tag, count or version. The helper is built on the stack around one
// serialisation call and reads or writes according to the archive's direction. It checks
// nothing: a short stream ends in the archive's own end-of-file exception.
#include "PlaneEquation.h"
#include "SMat.h"
#include "StraightLine.h"

class CArchive;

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
