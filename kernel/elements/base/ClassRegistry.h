#pragma once
// The one table of persistable kernel classes by class name (as the runtime class spells it):
// creation by name, short and display names, per-kind section settings, and the identifiers
// under which objects refer to each other in a model file.
//
// Identifiers: a file is written and read with 32-bit object identifiers, 0 meaning none.
// Writers take them from IdentifierOf, which numbers objects 1, 2, 3... in a file; readers enter
// each identifier they meet with MapPointer and resolve references with LookupPointer.
// BeginFile, called at the start of every store and load, starts both tables afresh, so an
// identifier of one file never resolves a reference of another.
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "ClassRecord.h"
#include "SectionKindInfo.h"

class ClassRegistry {
public:
    ClassRegistry() = default;
    ~ClassRegistry();
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // Empties the registrations and registers the element base ("RootElem", "Root element").
    void Reset();
    ClassRecord* Register(const CRuntimeClass* runtimeClass, LPCSTR shortName, LPCSTR displayName);
    // Null for a null class or a class already registered (whose record stays).
    ClassRecord* AddClass(const CRuntimeClass* runtimeClass, LPCSTR shortName, LPCSTR displayName,
                          int option1, int option2);
    bool IsRegistered(LPCSTR className) const;
    ClassRecord* GetRecord(LPCSTR className) const;
    // Stores the record under the name, releasing the one it replaces; takes a reference when
    // asked, otherwise adopts the caller's.
    void SetRecord(LPCSTR className, ClassRecord* record, bool addRef);

    // A new default object of the registered class; the caller owns it. Null for an empty name
    // (silently) and for an unregistered one (with a message to the user).
    CObject* CreateByName(LPCSTR className) const;

    // Null for an empty name, a name not registered, or one that has settings already.
    SectionKindInfo* AddClassSettings(LPCSTR className, int a, int b, int c, int d);
    SectionKindInfo* GetClassSettings(LPCSTR className) const;

    // Releases every registration and settings record; the identifier tables are kept.
    void RemoveAll();

    void BeginFile();
    void MapPointer(DWORD storedId, CObject* object);
    CObject* LookupPointer(DWORD storedId) const;
    // Drops every identifier of the file being read that names one of these objects, so that a
    // reference to them resolves to none: for objects a load reads and then lets go.
    void ForgetPointers(const std::unordered_set<const CObject*>& objects);
    // The identifier of object in the file being written; 0 for null.
    DWORD IdentifierOf(const void* object);

private:
    struct NameLess {
        bool operator()(const CString& a, const CString& b) const { return a < b; }
    };

    std::map<CString, ClassRecord*, NameLess> m_records;
    std::unordered_map<DWORD, CObject*> m_loadedObjects;
    std::map<CString, SectionKindInfo*, NameLess> m_settings;
    std::unordered_map<const void*, DWORD> m_storedIds;
    DWORD m_nextStoredId = 1;
};

extern ClassRegistry theClassRegistry;
