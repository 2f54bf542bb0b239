#pragma once
// Root object class with runtime class records, creation by class name and kind tests.
#include <vector>

#include "AfxTypes.h"

class CObject;
class CArchive;

// Marks a schema as versionable: such a class accepts every stored schema and reads it
// with CArchive::GetObjectSchema.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF when the class is not serialisable
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    // Creates an object of the registered class of that name; null when there is none.
    static CObject* CreateObject(LPCSTR className);
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_pfnCreateObject != nullptr && m_wSchema != 0xFFFF; }

    // The process-wide table of classes by name, filled by the static registrars of
    // IMPLEMENT_DYNCREATE and IMPLEMENT_SERIAL. It does not depend on any kernel registry.
    static const CRuntimeClass* FromName(const char* className);
    static void Register(const CRuntimeClass* rtc);
    // Every class in the table, in the order of their names.
    static std::vector<const CRuntimeClass*> GetRegisteredClasses();
};

struct CRuntimeClassRegistrar {
    explicit CRuntimeClassRegistrar(const CRuntimeClass* rtc) { CRuntimeClass::Register(rtc); }
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* rtc) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    // Lets go of the objects this one holds that were read as objects of their own, whether it
    // owns them or shares them, and appends them to parts: deleting this object afterwards
    // deletes none of them. A refused load takes what it created apart this way
    // (CArchive::DeleteCreatedSince), so that each object is deleted exactly once. An object
    // that holds none, or that only holds parts it keeps and deletes itself, has nothing to do.
    virtual void TakeApart(std::vector<CObject*>& parts);

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                  \
public:                                                              \
    static const CRuntimeClass class##class_name;                    \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                \
    DECLARE_DYNAMIC(class_name)                                      \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                   \
    DECLARE_DYNCREATE(class_name)                                    \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, pfnNew)                     \
    const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name),     \
                                                         schema, pfnNew,                      \
                                                         RUNTIME_CLASS(base_name)};           \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                           \
    CObject* class_name::CreateObject() { return new class_name; }                           \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, class_name::CreateObject)      \
    static const CRuntimeClassRegistrar afxRegistrar_##class_name(RUNTIME_CLASS(class_name));

// The file that uses IMPLEMENT_SERIAL includes CArchive.h.
#define IMPLEMENT_SERIAL(class_name, base_name, schema)                                      \
    CObject* class_name::CreateObject() { return new class_name; }                           \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, class_name::CreateObject)      \
    static const CRuntimeClassRegistrar afxRegistrar_##class_name(RUNTIME_CLASS(class_name)); \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                   \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));            \
        return ar;                                                                           \
    }
