#pragma once
// The application object of a control module: one static instance per module. The module's
// exports start it (InitInstance, once) before they do anything else, and its unloading ends
// it (ExitInstance), so the module's start-up work runs after all static objects exist.
#include "AfxTypes.h"
#include "CObject.h"

class COleControlModule : public CObject {
public:
    COleControlModule();
    ~COleControlModule() override;
    COleControlModule(const COleControlModule&) = delete;
    COleControlModule& operator=(const COleControlModule&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // Runs InitInstance on the first call; the result of that one call every time.
    BOOL EnsureStarted();
    // Runs ExitInstance when the module was started.
    void Shutdown();

    // The module's application object; null before it is constructed.
    static COleControlModule* Current();

private:
    int m_started = -1;  // -1 not yet, else the result of InitInstance
};
