#pragma once
// The private face that reads and sets the smoothness flag of each joint of an outline chain:
// a smooth joint (flag on) or a corner (flag off) where the surface creases.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IJointFlag, "{D07E372C-E0BD-4637-9231-98626E678B82}");

struct IJointFlag : IUnknown {
    // *pFlag is a 16-bit boolean: 1 for a smooth joint, 0 for a corner.
    virtual HRESULT GetJointFlag(int nJoint, short* pFlag) = 0;
    virtual HRESULT SetJointFlag(int nJoint, short bFlag) = 0;

protected:
    ~IJointFlag() = default;
};
