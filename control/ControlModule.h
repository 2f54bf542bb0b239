#pragma once
// The control module's application object. Its start-up registers the kernel's element types
// and section kinds before any control is made.
#include "COleControlModule.h"

class CControlModuleApp : public COleControlModule {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
};

// The module's one application object.
CControlModuleApp& GetControlModuleApp();
