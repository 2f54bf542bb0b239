#pragma once
// How the faces of one COM object answer QueryInterface, so that every face reaches the same
// interfaces and names the same IUnknown.
//
// AnswerOwnInterface: a face that is part of an object answers its own interface itself and
// anything else as the object answers it. References are the face's, which count on the object.
//
// AnswerHeldInterface: an object that may live inside a holder (HeldCount) answers its own
// interface with its face and anything else as the holder answers it: inside a holder the
// object is one more face of the holder, whose IUnknown is its identity. Without a holder it is
// an object of its own, and IUnknown is its face.
#include <concepts>

#include "ComGuard.h"
#include "IUnknown.h"

template <class Face, class Owner, class IsOwn>
    requires std::predicate<IsOwn, REFIID>
HRESULT AnswerOwnInterface(Face* face, Owner& owner, IsOwn isOwn, REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (!isOwn(riid)) return owner.QueryInterface(riid, ppv);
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

template <class Face>
HRESULT AnswerHeldInterface(Face* face, IUnknown* holder, REFIID own, REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        const bool answersItself = IsEqualIID(riid, own) || (holder == nullptr && IsEqualIID(riid, IID_IUnknown));
        if (!answersItself) {
            if (holder != nullptr) return holder->QueryInterface(riid, ppv);
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = face;
        face->AddRef();
        return S_OK;
    });
}
