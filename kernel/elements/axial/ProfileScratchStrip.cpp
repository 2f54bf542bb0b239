#include "ProfileScratchStrip.h"

ProfileScratchStrip& ProfileScratchStrip::Get()
{
    static ProfileScratchStrip scratch;
    return scratch;
}

// The strip chains the arcs once, here: appending them again would list the joints twice.
ProfileScratchStrip::ProfileScratchStrip()
{
    strip.AddSegment(&before);
    strip.AddSegment(&after);
}

// The strip's lists never delete their elements; the second arc starts on the first one's end,
// which that arc deletes, and does not own its own end.
ProfileScratchStrip::~ProfileScratchStrip() { delete after.GetEnd(); }

void ProfileScratchStrip::Hold(const CProfile* profile, int knot)
{
    heldProfile = profile;
    heldKnot = knot;
}

bool ProfileScratchStrip::Holds(const CProfile* profile, int knot) const
{
    return profile != nullptr && heldProfile == profile && heldKnot == knot;
}
