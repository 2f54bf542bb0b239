#pragma once
// Everything a section is made of: the section base with its children, its COM faces, its clip
// planes and its symmetries, and the flat section with its boundary edges.
#include "AxialSymmetry.h"
#include "CSection.h"
#include "CSectionArray.h"
#include "CSymmetryArray.h"
#include "ClipPlane.h"
#include "I3DObject.h"
#include "IBoundary.h"
#include "IClipArray.h"
#include "IMaterial.h"
#include "MirrorSymmetry.h"
#include "Section2D.h"
#include "Symmetry.h"
#include "TranslationSymmetry.h"
