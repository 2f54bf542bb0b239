#include "GeomArchiveHelper.h"

#include <initializer_list>

#include "CArchive.h"
#include "CArchiveException.h"
#include "MathArchive.h"

void GeomArchiveHelper::SerializeVector(SMat& v) {
    MathArchive(archive).SerializeVector(v);
}

void GeomArchiveHelper::SerializeLine(StraightLine& line) {
    MathArchive(archive).SerializeLine(line);
}

namespace {

// The frame a record gives: the origin and X as stored, Y as stored, Z = X x Y.
Frame FrameOfRecord(const StraightLine& xAxis, const SMat& yAxis) {
    Frame f;
    f.SetFromLine(0, xAxis);
    f.axes[1] = yAxis;
    f.SetAxisFromCross(2, true);
    return f;
}

}  // namespace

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
    const Frame loaded = FrameOfRecord(xAxis, yAxis);
    // Everything placed by a frame takes its axes as unit vectors: shrunk or skewed axes would
    // scale what is built in the frame against the extents the step is taken from.
    if (!loaded.IsValid()) throw CArchiveException(CArchiveException::badIndex);
    f.Copy(loaded);
}

bool GeomArchiveHelper::IsReadable(const Frame& f) {
    StraightLine xAxis;
    f.GetAxisLine(0, xAxis);
    for (const SMat* stored : std::initializer_list<const SMat*>{&xAxis.point, &xAxis.direction, &f.axes[1]}) {
        for (int k = 1; k <= 3; ++k) {
            if (!IsReadableValue((*stored)(k))) return false;
        }
    }
    return FrameOfRecord(xAxis, f.axes[1]).IsValid();
}
