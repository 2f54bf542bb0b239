#pragma once
// A dispatch map: the members of an object's dispatch interface by name and identifier, and
// the Invoke and GetIDsOfNames that serve them. Properties are a getter and a setter of one
// declared type; methods take arguments of declared types in order. Arguments arrive already
// converted to the declared type, VT_BOOL ones normalised so that any non-zero value reads as
// VARIANT_TRUE (see ArgBool). An exception thrown by a member becomes DISP_E_EXCEPTION with
// the failure the map's owner makes of it in the EXCEPINFO (by default the failure code of
// ResultOfCurrentException and no description).
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "IDispatch.h"

class DispatchMap {
public:
    using Getter = std::function<HRESULT(VARIANT& result)>;
    using Setter = std::function<HRESULT(const VARIANT& value)>;
    using Method = std::function<HRESULT(std::span<const VARIANT> args, VARIANT& result)>;

    // A method's argument: its type, and the name its type information gives it (may be empty).
    // Implicit, so that a bare type stands for an argument without a name.
    struct Param {
        Param(VARTYPE type, std::string name = {}) : type(type), name(std::move(name)) {}  // NOLINT
        VARTYPE type;
        std::string name;
    };

    struct Entry {
        std::string name;
        DISPID id = DISPID_UNKNOWN;
        bool property = false;
        bool readOnly = false;           // a property without a setter
        VARTYPE type = VT_EMPTY;         // property type, or method result type (VT_EMPTY: none)
        std::vector<Param> params;       // methods only
        Getter get;                      // properties only
        Setter put;                      // properties only; none: read-only
        Method call;                     // methods only
    };

    // What a member's exception becomes in the caller's EXCEPINFO.
    struct Failure {
        HRESULT code = E_FAIL;    // the scode
        std::string description;  // empty: none
    };
    // Called inside the catch block of a member's exception, which it takes over (a heap
    // CException is its to delete).
    using FailureHandler = std::function<Failure()>;

    void AddProperty(std::string name, DISPID id, VARTYPE type, Getter get, Setter put);
    void AddMethod(std::string name, DISPID id, VARTYPE result, std::vector<Param> params, Method call);

    const Entry* Find(DISPID id) const;
    // Case-insensitive; null when there is no such member.
    const Entry* Find(const std::string& name) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    // The members without their bodies: what type information describes, safe to keep after the
    // object that serves them has gone. Invoke on it finds no member to call.
    DispatchMap Shape() const;
    // The owner's own answer to its members' exceptions, for an owner that also reports them
    // or keeps its own failure codes; an empty handler restores the default.
    void SetFailureHandler(FailureHandler handler) { m_failureHandler = std::move(handler); }

    // IDispatch::GetIDsOfNames: the member's identifier for the first name; named arguments are
    // not supported and get DISPID_UNKNOWN with DISP_E_UNKNOWNNAME.
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;
    // IDispatch::Invoke over the map.
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                   UINT* argError) const;

private:
    std::vector<Entry> m_entries;
    FailureHandler m_failureHandler;
};

// The argument helpers of member bodies.
inline bool ArgBool(const VARIANT& v) { return v.boolVal != 0; }
// The value a BOOL member takes from a VT_BOOL argument: 0 or 1 whatever the caller passed.
inline BOOL NormalisedBool(const VARIANT& v) { return v.boolVal != 0 ? 1 : 0; }

// Dispatch properties over member variables, with a change notification after each put (what
// the control framework calls a notify property). BOOL and LONG are the same C++ type, hence
// the three names.
class CString;
void AddNotifyString(DispatchMap& map, std::string name, DISPID id, CString& member, std::function<void()> changed);
// A string property read from member and put through put, which may refuse the value by
// throwing (and then keeps member as it sees fit).
void AddStringProperty(DispatchMap& map, std::string name, DISPID id, const CString& member,
                       std::function<void(const CString& value)> put);
void AddNotifyBool(DispatchMap& map, std::string name, DISPID id, BOOL& member, std::function<void()> changed);
void AddNotifyLong(DispatchMap& map, std::string name, DISPID id, LONG& member, std::function<void()> changed);
