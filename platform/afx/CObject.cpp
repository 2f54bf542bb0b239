/*
 * Provides the run-time type system: each class has a static record linked to its base's record,
 * and kind tests walk that chain. Registrars enter creatable classes in a table by name during
 * static initialisation, and creation by name looks there and calls the stored factory.
 */
#include "CObject.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Function-local so that registrars running during static initialisation of other
// translation units always find the table constructed.
std::map<std::string, const CRuntimeClass*>& ClassTable()
{
    static std::map<std::string, const CRuntimeClass*> table;
    return table;
}

}  // namespace

// The null base pointer ends every walk up the chain.
const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

void CObject::TakeApart(std::vector<CObject*>&) {}

bool CObject::IsKindOf(const CRuntimeClass* rtc) const { return GetRuntimeClass()->IsDerivedFrom(rtc); }

// Classes declared with IMPLEMENT_DYNAMIC have no factory and give null.
CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        // Records are compared by address, not name, and a class counts as derived from itself.
        if (c == base) return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (className == nullptr) return nullptr;
    auto& table = ClassTable();
    auto it = table.find(className);
    return it == table.end() ? nullptr : it->second;
}

// A later class of the same name replaces the earlier entry.
void CRuntimeClass::Register(const CRuntimeClass* rtc) { ClassTable()[rtc->m_lpszClassName] = rtc; }

std::vector<const CRuntimeClass*> CRuntimeClass::GetRegisteredClasses()
{
    std::vector<const CRuntimeClass*> classes;
    for (const auto& entry : ClassTable()) classes.push_back(entry.second);
    return classes;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className)
{
    const CRuntimeClass* rtc = FromName(className);
    return rtc ? rtc->CreateObject() : nullptr;
}
