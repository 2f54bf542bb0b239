#pragma once
// A registration of a persistable kernel class: its runtime class, short type name and
// display name. Reference-counted; the registry holds one reference of each record.
#include <memory>

#include "CObject.h"
#include "CString.h"
#include "ElemComBase.h"

class ClassRecord : public ElemComBase {
public:
    // An empty display name gives the short name as display name.
    ClassRecord(const CRuntimeClass* runtimeClass, LPCSTR shortName, LPCSTR displayName,
                int option1 = 0, int option2 = 0);
    ~ClassRecord() override;

    const CRuntimeClass* GetRuntimeClass() const { return m_runtimeClass; }
    const CString& GetShortName() const { return m_shortName; }
    const CString& GetDisplayName() const { return m_displayName; }
    int GetOption1() const { return m_option1; }
    int GetOption2() const { return m_option2; }

    // Two objects a consumer may hang on the record; the record deletes them.
    static constexpr int kAttachments = 2;
    CObject* GetAttachment(int index) const;
    void SetAttachment(int index, CObject* object);  // deletes the one it replaces

private:
    int m_option1;
    int m_option2;
    const CRuntimeClass* m_runtimeClass;
    CString m_displayName;
    CString m_shortName;
    std::unique_ptr<CObject> m_attachments[kAttachments];
};
