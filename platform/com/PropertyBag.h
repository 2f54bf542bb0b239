#pragma once
// Persisted properties: the property bag a container hands to a control, the control's side
// of it (IPersistPropertyBag), an in-memory bag for containers and tests, and the exchange
// through which a control reads and writes its properties in one routine (DoPropExchange).
#include <string>
#include <utility>
#include <vector>

#include "CString.h"
#include "CountedUnknown.h"
#include "IUnknown.h"
#include "PersistInterfaces.h"
#include "Variant.h"

// A bag in memory; names compare case-insensitively. Made with one reference, deleted by its
// last Release (or used on the stack, where the count never reaches zero).
class CPropertyBag : public CountedUnknown<CPropertyBag, IPropertyBag, IID_IPropertyBag> {
public:
    CPropertyBag() = default;
    virtual ~CPropertyBag();
    CPropertyBag(const CPropertyBag&) = delete;
    CPropertyBag& operator=(const CPropertyBag&) = delete;

    HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
    HRESULT Write(LPCOLESTR name, VARIANT* value) override;

    // Null when the bag has no such property.
    const VARIANT* Find(const std::string& name) const;
    std::size_t Count() const { return m_values.size(); }

private:
    std::vector<std::pair<std::string, VARIANT>> m_values;
};

// One exchange of a control's properties with a bag: loading reads them (a property the bag
// lacks takes its default), saving writes them. A loading exchange without a bag sets every
// property to its default (the control's reset).
class CPropExchange {
public:
    CPropExchange(IPropertyBag* bag, bool loading) : m_bag(bag), m_loading(loading) {}

    bool IsLoading() const { return m_loading; }
    // The version of the control's property set, stored as "_Version". Loading gives the
    // stored one (or the current one when there is none).
    bool ExchangeVersion(DWORD& version, DWORD current);

    // The exchange of one property; value has the property's type on entry. Loading: true and
    // value set when the bag has it (converted to that type).
    bool Exchange(const char* name, VARIANT& value);
    IPropertyBag* GetBag() const { return m_bag; }

private:
    IPropertyBag* m_bag;
    bool m_loading;
};

// A string property; without a default, a load that finds nothing leaves the value as it is.
bool PX_String(CPropExchange* px, const char* name, CString& value);
bool PX_String(CPropExchange* px, const char* name, CString& value, const char* defaultValue);
// BOOL properties are stored as VT_BOOL and read back as 0 or 1.
bool PX_Bool(CPropExchange* px, const char* name, BOOL& value, BOOL defaultValue);
bool PX_Long(CPropExchange* px, const char* name, LONG& value, LONG defaultValue);
