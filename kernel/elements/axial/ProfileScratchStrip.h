#pragma once
// The outline strip through which every profile moves a joint between two arcs. Two 2D arcs in
// the (z, value) plane are chained in one CMLineStrip: the first owns both its points, the
// second brings only its end and starts on the first one's end, so the strip has three joints
// and the middle one is shared. Moving that joint is the strip's own move, which keeps the sweep
// of both arcs; a profile loads its two segments around a knot into the arcs, lets the strip
// move the joint and reads the points and curvatures back.
//
// One scratch serves every profile for the whole run: it is built on first use and destroyed at
// exit. The strip lists the arcs and points but owns none of them; this object does (the first
// arc deletes its own points, the second arc's end is deleted here). Smooth-joint edits must
// not be re-entered.
#include "CMArc.h"
#include "CMLineStrip.h"

class CProfile;

class ProfileScratchStrip {
public:
    static constexpr int kBefore = 0;  // the arc that ends at the joint
    static constexpr int kAfter = 1;   // the arc that starts there

    // Built on the first call.
    static ProfileScratchStrip& Get();

    ~ProfileScratchStrip();
    ProfileScratchStrip(const ProfileScratchStrip&) = delete;
    ProfileScratchStrip& operator=(const ProfileScratchStrip&) = delete;

    CMLineStrip& GetStrip() { return strip; }
    CMArc& GetArc(int which) { return which == kBefore ? before : after; }
    // The shared point: the first arc's end and the second arc's start.
    C2DPoint& GetJoint() { return *before.GetEnd(); }

    // Which profile's joint the arcs hold. The profile is compared, never followed, so a stale
    // scratch is never written back to another joint.
    void Hold(const CProfile* profile, int knot);
    bool Holds(const CProfile* profile, int knot) const;
    void Forget() { Hold(nullptr, kNoKnot); }

private:
    static constexpr int kEndOnly = 2;  // the point mode of an arc that starts on its neighbour
    static constexpr int kNoKnot = -1;

    ProfileScratchStrip();

    CMArc before{CMLine::kOwnedPoints};
    CMArc after{kEndOnly};
    CMLineStrip strip;
    const CProfile* heldProfile = nullptr;
    int heldKnot = kNoKnot;
};
