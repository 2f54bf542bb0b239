#pragma once
// Everything a section is made of: the section base with its children, its COM faces, its clip
// planes and its symmetries.
#include "AxialSymmetry.h"
#include "CSection.h"
#include "CSectionArray.h"
#include "CSymmetryArray.h"
#include "ClipPlane.h"
#include "I3DObject.h"
#include "IClipArray.h"
#include "IMaterial.h"
#include "MirrorSymmetry.h"
#include "Symmetry.h"
#include "TranslationSymmetry.h"
