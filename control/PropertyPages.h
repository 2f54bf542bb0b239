#pragma once
// The control's two property pages, General (the model path) and Render (axes, background
// colour, solid or wire frame). Both builds serve the same pages under the same class
// identifiers, so a page's registration records each module that serves it.
#include "COleObjectFactory.h"
#include "COlePropertyPage.h"

class BrenvixPropPage : public COlePropertyPage {
    DECLARE_DYNCREATE(BrenvixPropPage)
public:
    BrenvixPropPage();

    class Factory : public COleObjectFactory {
    public:
        Factory();
        BOOL UpdateRegistry(BOOL registering) override;
    };
    static Factory factory;
};

class BrenvixPropPageRender : public COlePropertyPage {
    DECLARE_DYNCREATE(BrenvixPropPageRender)
public:
    BrenvixPropPageRender();

    class Factory : public COleObjectFactory {
    public:
        Factory();
        BOOL UpdateRegistry(BOOL registering) override;
    };
    static Factory factory;
};

// The page registration both factories use.
BOOL UpdatePropertyPageRegistry(REFCLSID clsid, BOOL registering);
