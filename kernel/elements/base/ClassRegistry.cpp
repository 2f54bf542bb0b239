/*
 * Keeps two tables for classes and two for the objects of a file. Registration fills m_records,
 * which creation by name and AddClassSettings look up, so a class must be registered before either
 * works. BeginFile empties only the object tables; after it, MapPointer and LookupPointer serve
 * loading and IdentifierOf serves storing. Records are held by reference count, while loaded
 * objects are merely pointed at.
 */
#include "ClassRegistry.h"

#include <iterator>
#include <utility>

#include "CArchiveException.h"
#include "Elem.h"
#include "KernelMessageBox.h"

ClassRegistry theClassRegistry;

ClassRegistry::~ClassRegistry() { RemoveAll(); }

void ClassRegistry::Reset()
{
    // The old entries go first, since AddClass refuses a class already present and would keep its
    // earlier record.
    RemoveAll();
    Register(RUNTIME_CLASS(CElem), "RootElem", "Root element");
}

ClassRecord* ClassRegistry::Register(const CRuntimeClass* runtimeClass, LPCSTR shortName,
                                     LPCSTR displayName)
{
    return AddClass(runtimeClass, shortName, displayName, 0, 0);
}

ClassRecord* ClassRegistry::AddClass(const CRuntimeClass* runtimeClass, LPCSTR shortName,
                                     LPCSTR displayName, int option1, int option2)
{
    if (runtimeClass == nullptr || IsRegistered(runtimeClass->m_lpszClassName)) return nullptr;
    auto* record = new ClassRecord(runtimeClass, shortName, displayName, option1, option2);
    // A new record starts with a count of 1, which the table takes over without AddRef; the
    // returned pointer carries no reference of its own.
    m_records.emplace(runtimeClass->m_lpszClassName, record);
    return record;
}

bool ClassRegistry::IsRegistered(LPCSTR className) const { return GetRecord(className) != nullptr; }

ClassRecord* ClassRegistry::GetRecord(LPCSTR className) const
{
    auto it = m_records.find(CString(className));
    return it == m_records.end() ? nullptr : it->second;
}

void ClassRegistry::SetRecord(LPCSTR className, ClassRecord* record, bool addRef)
{
    ClassRecord*& slot = m_records[CString(className)];
    // Storing the record that is already there changes nothing: releasing it would leave the
    // table pointing at a record that may be gone.
    if (slot == record) return;
    if (record != nullptr && addRef) record->AddRef();
    ClassRecord* replaced = std::exchange(slot, record);
    // The slot holds the new record by now, so nothing the release destroys can find the old one
    // in the table.
    if (replaced != nullptr) replaced->Release();
    // Comes last because slot refers into the entry erased here.
    if (record == nullptr) m_records.erase(CString(className));
}

CObject* ClassRegistry::CreateByName(LPCSTR className) const
{
    if (className == nullptr || *className == '\0') return nullptr;
    const ClassRecord* record = GetRecord(className);
    if (record == nullptr) {
        CString text;
        text.Format("Error: ::ReadObject(): Failed to load %s - unregistered class", className);
        KernelMessageBox(text);
        return nullptr;
    }
    return record->GetRuntimeClass()->CreateObject();
}

SectionKindInfo* ClassRegistry::AddClassSettings(LPCSTR className, int a, int b, int c, int d)
{
    if (className == nullptr || *className == '\0' || GetClassSettings(className) != nullptr) return nullptr;
    const ClassRecord* record = GetRecord(className);
    if (record == nullptr) return nullptr;
    // Takes the record's short name but is filed under the class name; SetRecord does not touch it
    // when it replaces the record.
    auto* settings = new SectionKindInfo(record->GetShortName(), a, b, c, d);
    m_settings.emplace(CString(className), settings);
    return settings;
}

SectionKindInfo* ClassRegistry::GetClassSettings(LPCSTR className) const
{
    auto it = m_settings.find(CString(className));
    return it == m_settings.end() ? nullptr : it->second;
}

void ClassRegistry::RemoveAll()
{
    // A record that someone else still references outlives the table.
    for (auto& [name, record] : m_records) record->Release();
    m_records.clear();
    for (auto& [name, settings] : m_settings) settings->Release();
    m_settings.clear();
}

void ClassRegistry::BeginFile()
{
    m_loadedObjects.clear();
    m_storedIds.clear();
    m_nextStoredId = 1;
}

void ClassRegistry::MapPointer(DWORD storedId, CObject* object) { m_loadedObjects[storedId] = object; }

void ClassRegistry::ForgetPointers(const std::unordered_set<const CObject*>& objects)
{
    if (objects.empty()) return;
    // The whole table is walked because one object may stand under several identifiers; erase
    // yields the following entry, so the loop moves on by one either way.
    for (auto it = m_loadedObjects.begin(); it != m_loadedObjects.end();) {
        it = objects.count(it->second) != 0 ? m_loadedObjects.erase(it) : std::next(it);
    }
}

CObject* ClassRegistry::LookupPointer(DWORD storedId) const
{
    auto it = m_loadedObjects.find(storedId);
    return it == m_loadedObjects.end() ? nullptr : it->second;
}

DWORD ClassRegistry::IdentifierOf(const void* object)
{
    if (object == nullptr) return 0;
    // An object met before keeps its number: asking for A, B, A gives 1, 2, 1, and the counter
    // moves only for new objects.
    auto [it, added] = m_storedIds.try_emplace(object, m_nextStoredId);
    if (added) {
        // 0 means "none" in the file, so the numbering must not wrap round to it.
        if (m_nextStoredId == 0xFFFFFFFFu) {
            // Without this the next call for the same object would find the entry and return
            // 0xFFFFFFFF instead of throwing. The highest number handed out is 0xFFFFFFFE.
            m_storedIds.erase(it);
            throw CArchiveException(CArchiveException::genericException);
        }
        ++m_nextStoredId;
    }
    return it->second;
}
