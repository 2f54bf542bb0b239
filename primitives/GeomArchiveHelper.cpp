#include "GeomArchiveHelper.h"

#include "CArchive.h"
#include "MathArchive.h"

void GeomArchiveHelper::SerializeVector(SMat& v) {
    MathArchive(archive).SerializeVector(v);
}

void GeomArchiveHelper::SerializeLine(StraightLine& line) {
    MathArchive(archive).SerializeLine(line);
}

void GeomArchiveHelper::SerializeFrame(Frame& f) {
    StraightLine xAxis;
    if (archive->IsStoring()) {
        f.GetAxisLine(0, xAxis);
        SerializeLine(xAxis);
        SerializeVector(f.axes[1]);
        return;
    }
    SerializeLine(xAxis);
    f.SetFromLine(0, xAxis);
    SerializeVector(f.axes[1]);
    f.SetAxisFromCross(2, true);
}
