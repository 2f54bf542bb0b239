/*
 * Moves bare runs of doubles between geometric objects and an archive. Vectors, lines and plane
 * equations all end in one loop, which asks the archive for its direction and checks each loaded
 * value for finiteness.
 */
#include "MathArchive.h"

#include <cmath>

#include "CArchive.h"
#include "CArchiveException.h"

bool IsReadableValue(double value) { return std::isfinite(value); }

void ReadFinite(CArchive& ar, double& value)
{
    // Reading into a local keeps a refused value out of the caller's variable.
    double read = 0.0;
    ar >> read;
    if (!IsReadableValue(read)) throw CArchiveException(CArchiveException::badIndex);
    value = read;
}

namespace {

void SerializeDoubles(CArchive& ar, double* values, int n) {
    for (int i = 0; i < n; ++i) {
        if (ar.IsLoading()) {
            ReadFinite(ar, values[i]);
        } else {
            ar << values[i];
        }
    }
}

}  // namespace

// An SMat always owns room for three elements, so the record goes straight into its storage
// whatever its shape.
void MathArchive::SerializeVector(SMat& v) {
    SerializeDoubles(*archive, v.GetData(), 3);
}

void MathArchive::SerializeLine(StraightLine& line) {
    SerializeVector(line.point);
    SerializeVector(line.direction);
}

void MathArchive::SerializePlaneEquation(PlaneEquation& e) {
    // The array keeps e intact if a later value is refused; when storing, the same values are
    // simply written back.
    double values[4] = {e.a, e.b, e.c, e.d};
    SerializeDoubles(*archive, values, 4);
    e = PlaneEquation{values[0], values[1], values[2], values[3]};
}
