#pragma once
// The selection buffer of a pick pass and the number of hit records it holds. Reading the
// records is left to whoever asks for the pick.
#include <GL/gl.h>

class CPickHitBuffer {
public:
    static constexpr int kCapacity = 512;

    CPickHitBuffer() { Reset(); }
    virtual ~CPickHitBuffer() = default;

    void Reset();
    GLuint* Entries() { return m_entries; }
    const GLuint* Entries() const { return m_entries; }
    int GetHitCount() const { return m_nHits; }
    void SetHitCount(int hits) { m_nHits = hits; }

private:
    GLuint m_entries[kCapacity];
    int m_nHits = 0;
    const GLuint* m_pRecord = nullptr;  // the hit record being read
    const GLuint* m_pName = nullptr;    // the name being read within it
};
