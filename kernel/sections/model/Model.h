#pragma once
// Models: what a view engine draws. The model base is the drawing contract every model shares.
#include "BaseModel.h"
