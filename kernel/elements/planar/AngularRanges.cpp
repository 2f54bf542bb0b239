/*
 * Lifts the limits on a joint by opening the direction set, then resetting each coordinate range
 * to a plain, non-inverted full interval.
 */
#include "AngularRanges.h"

void AngularRanges::SetFull()
{
    AngleIntervalSet::SetFull();
    SetRangesUnbounded();
}

void AngularRanges::SetRangesUnbounded()
{
    for (AngleInterval& r : ranges) {
        r.angular = 0;
        r.inverted = false;
        r.SetFull();
    }
}
