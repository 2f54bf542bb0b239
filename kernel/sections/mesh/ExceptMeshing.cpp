/*
 * Carries a meshing failure's code and blamed place, and builds the section path shown to the user
 * as the failure passes up the section tree.
 */
#include "ExceptMeshing.h"

#include "TextConversion.h"

IMPLEMENT_DYNAMIC(ExceptMeshing, CGeometryException)

ExceptMeshing::ExceptMeshing(LPCSTR message, LPCSTR className, LPCSTR methodName)
    : CGeometryException(message, className, methodName)
{
}

ExceptMeshing::ExceptMeshing(LPCSTR message, LPCSTR className, LPCSTR methodName, int code)
    : CGeometryException(message, className, methodName), m_meshingCode(code)
{
}

bool ExceptMeshing::IsSameAs(const CGeometryException* other) const
{
    if (other == nullptr) return false;
    // Only another meshing failure has these fields to compare; other kinds go straight to the
    // base comparison.
    if (const auto* o = dynamic_cast<const ExceptMeshing*>(other)) {
        if (o->m_meshingCode != m_meshingCode || o->m_cover != m_cover || o->m_sideIndex != m_sideIndex ||
            o->m_pBlamedPoint != m_pBlamedPoint) {
            return false;
        }
    }
    return CGeometryException::IsSameAs(other);
}

void ExceptMeshing::NameSection(const CString& name)
{
    // A separate flag makes an empty first name count as given, so an outer section cannot replace
    // it.
    if (m_sectionNamed) return;
    m_sectionNamed = true;
    m_sectionName = name;
}

void ExceptMeshing::PrefixSectionPosition(int index)
{
    CString position;
    position.Format("%d", index + 1);
    // Calls must run from the innermost level outwards: index 0 gives "1", then index 1 gives
    // "2.1".
    m_sectionPlace = m_sectionPlace.IsEmpty() ? position : position + "." + m_sectionPlace;
}

CString ExceptMeshing::GetSectionReport() const
{
    CString report("Meshing failed in section ");
    report += m_sectionPlace;
    report += " \"" + CString(Utf8FromModelText(m_sectionName.str())) + "\": ";
    report += m_message;
    return report;
}
