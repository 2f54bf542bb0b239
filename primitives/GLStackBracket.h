#pragma once
// Brackets round a push on one of OpenGL's stacks (the modelview matrices, the attributes). The
// constructor pushes; the destructor pops back to the depth it found, however the scope ends,
// so a drawing routine that throws, or one that pushed and forgot to pop, cannot leave the
// next one a deeper stack. A push the driver refused for a full stack is not popped: the pop
// would take an entry that belongs to an outer bracket.
//
// Display lists. While a list is compiled with GL_COMPILE the stack commands are recorded, not
// run: the depth read then is the depth outside the list and says nothing of it. A bracket opened
// there records exactly one pop for its one push, and a keeper records a push and a pop instead
// of the matrix of the moment, which the list would otherwise load wherever it is called. So a
// list may hold a bracketed draw, such as a section tree's, when:
// - every push in it is a bracket's or is popped by the routine that made it (inside a list
//   nothing pops what a routine left behind);
// - the draw did not throw (a list left by a throw holds pushes without their pops: delete it);
// - its nesting fits the stacks where the list is called: inside a list each bracket and each
//   keeper takes an entry when it runs, so a keeper no longer spares the matrix stack;
// - what the routines read from GL while it is compiled (an enable, a matrix) may stand for the
//   state where it is called, since the list holds what the read decided.
// A list compiled with GL_COMPILE_AND_EXECUTE runs as it is recorded: brackets go by the depth
// as outside a list, and pop what they record.
//
// All of them work on the current context; without one they do nothing, as every GL call does.
#include <GL/gl.h>

#include <optional>

namespace gl_stack {

// The mode of the display list being compiled; 0 when none is.
inline GLenum ListMode()
{
    GLint list = 0;
    glGetIntegerv(GL_LIST_INDEX, &list);
    if (list == 0) return 0;
    GLint mode = 0;
    glGetIntegerv(GL_LIST_MODE, &mode);
    return static_cast<GLenum>(mode);
}

}  // namespace gl_stack

class GLStackBracket {
public:
    GLStackBracket(const GLStackBracket&) = delete;
    GLStackBracket& operator=(const GLStackBracket&) = delete;

protected:
    explicit GLStackBracket(GLenum depthQuery)
        : m_depthQuery(depthQuery), m_recordedOnly(gl_stack::ListMode() == GL_COMPILE), m_depth(Depth())
    {
    }

    // The pops that close the bracket: in a list that is only recorded, the one for its own push;
    // otherwise those that take the stack back to the depth found.
    int PopsOwed() const { return m_recordedOnly ? 1 : Depth() - m_depth; }

private:
    int Depth() const
    {
        GLint depth = 0;
        glGetIntegerv(m_depthQuery, &depth);
        return depth;
    }

    GLenum m_depthQuery;
    bool m_recordedOnly;
    int m_depth;
};

// The modelview matrix; the section tree draws in modelview mode throughout.
class [[nodiscard]] GLMatrixBracket : public GLStackBracket {
public:
    GLMatrixBracket() : GLStackBracket(GL_MODELVIEW_STACK_DEPTH) { glPushMatrix(); }
    ~GLMatrixBracket()
    {
        for (int n = PopsOwed(); n > 0; --n) glPopMatrix();
    }
};

class [[nodiscard]] GLAttribBracket : public GLStackBracket {
public:
    explicit GLAttribBracket(GLbitfield mask) : GLStackBracket(GL_ATTRIB_STACK_DEPTH) { glPushAttrib(mask); }
    ~GLAttribBracket()
    {
        for (int n = PopsOwed(); n > 0; --n) glPopAttrib();
    }
};

// Keeps the modelview matrix in memory and loads it back however the scope ends. For nesting
// that has no bound of OpenGL's (a section's symmetry levels, as many as its record lists),
// where a push per level would run past the 32 entries the stack is promised to hold. Inside a
// list being compiled it pushes and pops instead (see above).
class [[nodiscard]] GLMatrixKeeper {
public:
    GLMatrixKeeper()
    {
        if (gl_stack::ListMode() != 0) {
            m_pushed.emplace();
        } else {
            glGetDoublev(GL_MODELVIEW_MATRIX, m_matrix);
        }
    }
    ~GLMatrixKeeper()
    {
        if (!m_pushed) glLoadMatrixd(m_matrix);
    }
    GLMatrixKeeper(const GLMatrixKeeper&) = delete;
    GLMatrixKeeper& operator=(const GLMatrixKeeper&) = delete;

private:
    std::optional<GLMatrixBracket> m_pushed;
    // The identity until read: without a context nothing is read, and nothing is loaded either.
    GLdouble m_matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
