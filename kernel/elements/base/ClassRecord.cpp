/*
 * Holds what the registry knows of one class and owns the objects attached to it, which are
 * deleted with the record.
 */
#include "ClassRecord.h"

ClassRecord::ClassRecord(const CRuntimeClass* runtimeClass, LPCSTR shortName, LPCSTR displayName,
                         int option1, int option2)
    : m_option1(option1),
      m_option2(option2),
      m_runtimeClass(runtimeClass),
      m_displayName(displayName != nullptr && *displayName != '\0' ? displayName : shortName),
      m_shortName(shortName)
{
}

ClassRecord::~ClassRecord() = default;

CObject* ClassRecord::GetAttachment(int index) const
{
    return index >= 0 && index < kAttachments ? m_attachments[index].get() : nullptr;
}

void ClassRecord::SetAttachment(int index, CObject* object)
{
    // An index other than 0 or 1 is ignored and object stays the caller's; null empties the slot.
    if (index >= 0 && index < kAttachments) m_attachments[index].reset(object);
}
