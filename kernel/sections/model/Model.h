#pragma once
// Models: what a view engine draws. The model base is the drawing contract every model shares;
// the 3D model holds the sections and reads and writes the model file.
#include "BaseModel.h"
#include "C3DModel.h"
#include "CModel.h"
#include "GeomRegistration.h"
#include "IModel.h"
