/*
 * Gives the flag shared by rendering code its single definition.
 */
#include "GLBusyFlag.h"

constinit CGLBusyFlag g_glBusyFlag;
