#pragma once
// Functions along the axis of a swept section: profiles, the bundle morphism built from them
// and the section's axial base that owns and publishes the morphism.
#include "CBundleMorphism.h"
#include "CProfile.h"
#include "CSectionAxiBase.h"
