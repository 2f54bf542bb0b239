#pragma once
// The class factories of the control's two property pages, General (the model path) and
// Render (axes, background colour, solid or wire frame). Both builds serve the same pages under
// the same class identifiers, so a page's registration records each module that serves it.
#include "COleObjectFactory.h"

class CPropertyPageFactory : public COleObjectFactory {
public:
    CPropertyPageFactory(REFCLSID clsid, const CRuntimeClass* runtimeClass, LPCSTR progId);
    BOOL UpdateRegistry(BOOL registering) override;
};

// The page registration both factories use.
BOOL UpdatePropertyPageRegistry(REFCLSID clsid, BOOL registering);
