#pragma once
// OpenGL helpers shared by every drawing routine: they turn frames, lines, matrices and colours
// into OpenGL calls and switch material, lighting and transparency state in one fixed way. All
// work on the current context and the current matrix; none makes a context current.
// Rotation angles are in radians.
#include <GL/gl.h>

#include "CString.h"
#include "GLColor.h"

class Frame;
class Mat;
class SMat;
class StraightLine;

// The text of the next error glGetError reports; empty for a code it does not know.
CString GetGLErrorText();

// --- state ---
// Calls come in pairs around transparent drawing: on pushes the enable and current attributes
// and, unless blending is already on, turns culling off and blends by source alpha; off pops.
void GLSetTransparency(bool on);
bool GLIsCullFaceEnabled();
// False when culling is already as asked; otherwise sets up the material for one-sided or
// two-sided drawing and answers true.
bool GLSetCullFace(bool oneSided);
// Null colours take the defaults: diffuse (0.7, 0.7, 0.7, 1), specular (1, 1, 1, 1).
void GLSetupMaterial(const float* diffuse, const float* specular, bool oneSided);
// The clip planes every OpenGL has: GL_CLIP_PLANE0 to GL_CLIP_PLANE5.
inline constexpr int kGLClipPlaneCount = 6;
// The first clip plane not enabled, or 0 when all six are in use.
GLenum GLFindFreeClipPlane();

// --- matrices ---
void GLRotateAboutLine(double angle, const StraightLine& line);
void GLTranslateToPoint(const SMat& p);
void GLMultFrame(const Frame& f);
void GLGetModelviewFrame(Frame& out);  // orthonormalised
// A 4 x 4 out receives the matrix in row-major order; any other out receives the overlapping
// top-left block.
void GLGetMatrix(GLenum which, Mat& out);
void GLGetMatrix4(GLenum which, Mat& out);  // out becomes 4 x 4
void GLGetModelviewMatrix(Mat& out);
// A 4 x 4 m is used as it stands; any other is taken as the top-left block of a zero 4 x 4
// matrix with element (4, 4) = 1.
void GLMultMatrix(const Mat& m);

// --- drawing ---
// A null line draws nothing. Lighting is off for the segment; the colour's alpha is not used.
void GLDrawLine(const StraightLine* line, CGLColor color, double length);
void GLDrawArrow(const StraightLine* line, CGLColor color, double length);
