#include "FrameOnScreen.h"

#include <algorithm>

namespace {

// The start of a span of the given length moved as little as it takes to lie in the other span.
int MovedInside(int start, int length, int availableStart, int availableLength)
{
    return std::clamp(start, availableStart, availableStart + availableLength - length);
}

}  // namespace

QRect ClientGeometryInside(const QRect& client, const QMargins& decorations, const QRect& available)
{
    QRect frame = client.marginsAdded(decorations);
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveTo(MovedInside(frame.x(), frame.width(), available.x(), available.width()),
                 MovedInside(frame.y(), frame.height(), available.y(), available.height()));
    return frame.marginsRemoved(decorations);
}
