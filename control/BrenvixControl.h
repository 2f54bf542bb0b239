#pragma once
// The control class of this build: CBrenvixNetCtl in build A, BrenvixCtrl in build B. It adds
// only its identity to CModelViewCtl: class and dispatch identifiers, dispatch map, property
// exchange, registration and (build A) the AboutBox method.
#include "BuildIdentity.h"
#include "COleObjectFactory.h"
#include "ModelViewCtl.h"

// DECLARE_DYNCREATE pastes its argument, so the build's class name is expanded first.
#define BRENVIX_DECLARE_DYNCREATE(name) DECLARE_DYNCREATE(name)

class BRENVIX_CONTROL_CLASS : public CModelViewCtl {
    BRENVIX_DECLARE_DYNCREATE(BRENVIX_CONTROL_CLASS)
public:
    BRENVIX_CONTROL_CLASS();
    ~BRENVIX_CONTROL_CLASS() override;

    const CLSID& GetClassID() const override { return CLSID_BrenvixControl; }
    const IID& GetDispatchIID() const override { return DIID_BrenvixDispatch; }
    const char* GetDispatchName() const override { return kDispatchName; }
    void DoPropExchange(CPropExchange* px) override;

    // Build A's AboutBox method (DISPID_ABOUTBOX): the About dialog, modally.
    void AboutBox();

    // The class factory: the registry entries of the control class.
    class Factory : public COleObjectFactory {
    public:
        Factory();
        BOOL UpdateRegistry(BOOL registering) override;
    };
    static Factory factory;
};
