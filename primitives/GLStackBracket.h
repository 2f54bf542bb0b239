#pragma once
// Brackets round a push on one of OpenGL's stacks (the modelview matrices, the attributes). The
// constructor pushes; the destructor pops back to the depth it found, however the scope ends,
// so a drawing routine that throws, or one that pushed and forgot to pop, cannot leave the
// next one a deeper stack. A push the driver refused for a full stack is not popped: the pop
// would take an entry that belongs to an outer bracket.
//
// Both work on the current context; without one they do nothing, as every GL call does.
#include <GL/gl.h>

class GLStackBracket {
public:
    GLStackBracket(const GLStackBracket&) = delete;
    GLStackBracket& operator=(const GLStackBracket&) = delete;

protected:
    explicit GLStackBracket(GLenum depthQuery) : m_depthQuery(depthQuery), m_depth(Depth()) {}

    // The pushes above the depth found on entry.
    int Excess() const { return Depth() - m_depth; }

private:
    int Depth() const
    {
        GLint depth = 0;
        glGetIntegerv(m_depthQuery, &depth);
        return depth;
    }

    GLenum m_depthQuery;
    int m_depth;
};

// The modelview matrix; the section tree draws in modelview mode throughout.
class [[nodiscard]] GLMatrixBracket : public GLStackBracket {
public:
    GLMatrixBracket() : GLStackBracket(GL_MODELVIEW_STACK_DEPTH) { glPushMatrix(); }
    ~GLMatrixBracket()
    {
        for (int n = Excess(); n > 0; --n) glPopMatrix();
    }
};

class [[nodiscard]] GLAttribBracket : public GLStackBracket {
public:
    explicit GLAttribBracket(GLbitfield mask) : GLStackBracket(GL_ATTRIB_STACK_DEPTH) { glPushAttrib(mask); }
    ~GLAttribBracket()
    {
        for (int n = Excess(); n > 0; --n) glPopAttrib();
    }
};

// Keeps the modelview matrix in memory and loads it back however the scope ends. For nesting
// that has no bound of OpenGL's (a section's symmetry levels, as many as its record lists),
// where a push per level would run past the 32 entries the stack is promised to hold.
class [[nodiscard]] GLMatrixKeeper {
public:
    GLMatrixKeeper() { glGetDoublev(GL_MODELVIEW_MATRIX, m_matrix); }
    ~GLMatrixKeeper() { glLoadMatrixd(m_matrix); }
    GLMatrixKeeper(const GLMatrixKeeper&) = delete;
    GLMatrixKeeper& operator=(const GLMatrixKeeper&) = delete;

private:
    // The identity until read: without a context nothing is read, and nothing is loaded either.
    GLdouble m_matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
