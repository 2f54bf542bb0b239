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
    // The whole record is read and the frame built aside: a record cut short, or axes the
    // vector operations refuse, leave the frame as it was.
    SMat yAxis;
    SerializeLine(xAxis);
    SerializeVector(yAxis);
    Frame loaded;
    loaded.SetFromLine(0, xAxis);
    loaded.axes[1] = yAxis;
    loaded.SetAxisFromCross(2, true);
    f.Copy(loaded);
}
