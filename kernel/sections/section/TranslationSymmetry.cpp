/*
 * Implements a symmetry whose step is the addition of one vector, applied alike to the OpenGL
 * matrix, to points and to the archive record.
 */
#include "TranslationSymmetry.h"

#include <GL/gl.h>

#include "CArchive.h"
#include "MathArchive.h"

IMPLEMENT_SERIAL(TranslationSymmetry, Symmetry, VERSIONABLE_SCHEMA | 19)

TranslationSymmetry::TranslationSymmetry() : m_vector(0.0, 1.0, 0.0) {}

TranslationSymmetry::~TranslationSymmetry() = default;

HRESULT TranslationSymmetry::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerInterface(riid, ppv, {&m_locationFace, nullptr, false});
}

void TranslationSymmetry::ApplyGL() { glTranslated(m_vector(1), m_vector(2), m_vector(3)); }

void TranslationSymmetry::GetName(CString& name) const { name = "Translation"; }

Symmetry* TranslationSymmetry::Clone() const
{
    // The new object's location face is already bound to its own vector, so only the flags and the
    // vector's value are carried over.
    auto* copy = new TranslationSymmetry;
    copy->CopyFlagsForClone(*this);
    copy->m_vector = m_vector;
    return copy;
}

void TranslationSymmetry::TransformPoint(SMat& p) const { p += m_vector; }

void TranslationSymmetry::SetVector(double x, double y, double z) { m_vector.Set(x, y, z); }

void TranslationSymmetry::Serialize(CArchive& ar)
{
    Symmetry::Serialize(ar);
    MathArchive geometry(&ar);
    if (ar.IsStoring()) {
        geometry.SerializeVector(m_vector);
        return;
    }
    // Read into a local first, so an exception during the read leaves the current vector
    // unchanged.
    SMat vector;
    geometry.SerializeVector(vector);
    m_vector = vector;
}
