#pragma once
// How a face that is part of an object answers QueryInterface: its own interface itself, IUnknown
// through the object (whose identity it is), and nothing else. References are the face's, which
// count on the object.
#include <concepts>

#include "ComGuard.h"
#include "IUnknown.h"

template <class Face, class Owner, class IsOwn>
    requires std::predicate<IsOwn, REFIID>
HRESULT AnswerOwnInterface(Face* face, Owner& owner, IsOwn isOwn, REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (IsEqualIID(riid, IID_IUnknown)) return owner.QueryInterface(riid, ppv);
        if (!isOwn(riid)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = face;
        face->AddRef();
        return S_OK;
    });
}

template <class Face, class Owner>
HRESULT AnswerOwnInterface(Face* face, Owner& owner, REFIID own, REFIID riid, void** ppv)
{
    return AnswerOwnInterface(face, owner, [&own](REFIID asked) { return IsEqualIID(asked, own); }, riid, ppv);
}
