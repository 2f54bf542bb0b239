/*
 * Counts the vertices sent through the GL calls defined here and remembers whether any coordinate
 * was NaN or infinite. Immediate-mode calls report their arguments directly, while glVertexPointer
 * only stores the array's layout, which glDrawArrays later walks. Both results are plain globals
 * without locking, so Begin, the drawing and the queries belong on one thread. With nothing drawn
 * AllFinite is true, and only Count tells that case apart.
 */
#include "VertexCheck.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cmath>

namespace vertex_check {

namespace {

long long g_count = 0;
bool g_allFinite = true;

}  // namespace

void Begin()
{
    g_count = 0;
    g_allFinite = true;
}

void Note(double x, double y, double z)
{
    ++g_count;
    // Only Begin raises the flag again, so one bad vertex marks the whole draw.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) g_allFinite = false;
}

bool AllFinite() { return g_allFinite; }

long long Count() { return g_count; }

}  // namespace vertex_check

// The GL vertex calls the kernel makes, defined in the program so that the kernel's calls come
// here first; each notes the vertex and passes it on to the GL library's own function.
namespace {

template <class Function>
Function Next(const char* name)
{
    // RTLD_NEXT searches the objects after this one; an ordinary lookup could find the wrapper
    // itself and recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The vertex array last given, for the array draws.
struct VertexArray {
    GLint size = 0;
    GLenum type = 0;
    GLsizei stride = 0;
    const void* pointer = nullptr;
};
VertexArray g_array;

void NoteArrayVertex(GLint index)
{
    // Arrays of other layouts still reach GL but are not counted.
    if (g_array.pointer == nullptr || g_array.type != GL_FLOAT || g_array.size < 2) return;
    // A stride of 0 means tightly packed: three floats take 12 bytes, so index 2 starts at byte
    // 24.
    const GLsizei stride = g_array.stride != 0 ? g_array.stride : g_array.size * static_cast<GLsizei>(sizeof(GLfloat));
    const auto* v = reinterpret_cast<const GLfloat*>(static_cast<const char*>(g_array.pointer) + index * stride);
    vertex_check::Note(v[0], v[1], g_array.size > 2 ? v[2] : 0.0f);
}

}  // namespace

extern "C" {

void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    static const auto next = Next<void (*)(GLdouble, GLdouble, GLdouble)>("glVertex3d");
    vertex_check::Note(x, y, z);
    next(x, y, z);
}

void glVertex3dv(const GLdouble* v)
{
    static const auto next = Next<void (*)(const GLdouble*)>("glVertex3dv");
    vertex_check::Note(v[0], v[1], v[2]);
    next(v);
}

void glVertex2d(GLdouble x, GLdouble y)
{
    static const auto next = Next<void (*)(GLdouble, GLdouble)>("glVertex2d");
    vertex_check::Note(x, y, 0.0);
    next(x, y);
}

void glVertex2dv(const GLdouble* v)
{
    static const auto next = Next<void (*)(const GLdouble*)>("glVertex2dv");
    vertex_check::Note(v[0], v[1], 0.0);
    next(v);
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    static const auto next = Next<void (*)(GLint, GLenum, GLsizei, const void*)>("glVertexPointer");
    g_array = VertexArray{size, type, stride, pointer};
    next(size, type, stride, pointer);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static const auto next = Next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    // The array is read at the draw, since its contents may change after glVertexPointer.
    for (GLint i = first; i < first + count; ++i) NoteArrayVertex(i);
    next(mode, first, count);
}

}  // extern "C"
