#include "CObArray.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

namespace {
constexpr ULONGLONG kMinObjectBytes = 2;  // every element is at least its tag
}

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (CObject* element : m_data) ar.WriteObject(element);
        return;
    }
    DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinObjectBytes);
    std::vector<CObject*> created;
    m_data.assign(count, nullptr);
    try {
        for (CObject*& element : m_data) {
            element = ar.ReadObject(nullptr);
            if (ar.LastReadCreatedObject()) created.push_back(element);
        }
    } catch (...) {
        for (CObject* object : created) delete object;
        m_data.clear();
        throw;
    }
}
