#include "GeomArchiveHelper.h"

#include "CArchive.h"
#include "CArchiveException.h"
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
    // Everything placed by a frame takes its axes as unit vectors: shrunk or skewed axes would
    // scale what is built in the frame against the extents the step is taken from.
    if (!loaded.IsValid()) throw CArchiveException(CArchiveException::badIndex);
    f.Copy(loaded);
}
