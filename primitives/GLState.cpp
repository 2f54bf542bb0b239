// The fixed ways in which the kernel switches material, culling, blending and clip-plane state.
#include "GLHelpers.h"

namespace {

constexpr float kDefaultDiffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr float kDefaultSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kDefaultAmbient[4] = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr float kShininess = 100.0f;

struct ErrorText {
    GLenum code;
    const char* text;
};

// Stored exactly so, trailing blanks included.
constexpr ErrorText kErrorTexts[] = {
    {GL_NO_ERROR, "No error has been recorded. The value of this symbolic constant is guaranteed to be zero"},
    {GL_INVALID_ENUM, "An unacceptable value is specified for an enumerated argument"},
    {GL_INVALID_VALUE, "A numeric argument is out of range. "},
    {GL_INVALID_OPERATION, "The specified operation is not allowed in the current state."},
    {GL_STACK_OVERFLOW, "This function would cause a stack overflow. "},
    {GL_STACK_UNDERFLOW, "This function would cause a stack underflow. "},
    {GL_OUT_OF_MEMORY, "There is not enough memory left to execute the function"},
};

void SetFaceMaterial(GLenum face, const float* diffuse, const float* specular) {
    glMaterialfv(face, GL_DIFFUSE, diffuse != nullptr ? diffuse : kDefaultDiffuse);
    glMaterialfv(face, GL_SPECULAR, specular != nullptr ? specular : kDefaultSpecular);
    glMaterialf(face, GL_SHININESS, kShininess);
    // The face and mode are chosen before tracking is enabled, because enabling copies the current
    // colour at once into whatever is selected then. From there on glColor drives ambient and
    // diffuse, while specular and shininess stay as set above.
    glColorMaterial(face, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

}  // namespace

CString GetGLErrorText() {
    // Reading an error also clears it, so a second call does not repeat the same text. GL_NO_ERROR
    // has its own table entry: a call with nothing recorded returns that sentence, not an empty
    // string.
    const GLenum code = glGetError();
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return CString();
}

void GLSetTransparency(bool on) {
    // The pop is unconditional, so an off without its on would take an attribute entry that
    // belongs to someone else.
    if (!on) {
        glPopAttrib();
        return;
    }
    // Pushed even when blending is already on, so that each on has an entry for its off to pop. A
    // nested on then leaves the outer culling and blend function alone.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    if (glIsEnabled(GL_BLEND) == GL_FALSE) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

bool GLIsCullFaceEnabled() {
    return glIsEnabled(GL_CULL_FACE) == GL_TRUE;
}

bool GLSetCullFace(bool oneSided) {
    if (GLIsCullFaceEnabled() == oneSided) {
        return false;
    }
    // Null colours mean that a switch of culling also puts the default material back; a caller
    // with its own colours has to set them again after a true result.
    GLSetupMaterial(nullptr, nullptr, oneSided);
    return true;
}

void GLSetupMaterial(const float* diffuse, const float* specular, bool oneSided) {
    // With back faces culled, only the front needs a material and one-sided lighting is enough.
    // Without culling both faces get one, and two-sided lighting reverses the normal for the back.
    if (oneSided) {
        glEnable(GL_CULL_FACE);
        SetFaceMaterial(GL_FRONT, diffuse, specular);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        return;
    }
    glDisable(GL_CULL_FACE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kDefaultAmbient);
    SetFaceMaterial(GL_FRONT_AND_BACK, diffuse, specular);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

GLenum GLFindFreeClipPlane() {
    for (int i = 0; i < kGLClipPlaneCount; ++i) {
        // The plane constants are consecutive, so with planes 0 and 1 enabled the answer is
        // GL_CLIP_PLANE0 + 2. Nothing is reserved: until the caller enables that plane, the next
        // call returns it again.
        const GLenum plane = GL_CLIP_PLANE0 + static_cast<GLenum>(i);
        if (glIsEnabled(plane) == GL_FALSE) {
            return plane;
        }
    }
    return 0;
}
