#include "PropertyPages.h"

#include "ControlIds.h"
#include "OleRegistration.h"

IMPLEMENT_DYNCREATE(BrenvixPropPage, COlePropertyPage)
IMPLEMENT_DYNCREATE(BrenvixPropPageRender, COlePropertyPage)

BOOL UpdatePropertyPageRegistry(REFCLSID clsid, BOOL registering)
{
    const std::string module = AfxGetModulePath();
    if (!registering) return AfxOleUnregisterPropertyPageClass(module, clsid);
    return AfxOleRegisterPropertyPageClass(module, clsid, kPropPageTypeName, afxRegApartmentThreading);
}

BrenvixPropPage::Factory BrenvixPropPage::factory;

BrenvixPropPage::BrenvixPropPage() : COlePropertyPage(IDD_PROPPAGE_GENERAL, IDS_PROPPAGE_GENERAL_CAPTION) {}

BrenvixPropPage::Factory::Factory()
    : COleObjectFactory(CLSID_BrenvixPropPage, RUNTIME_CLASS(BrenvixPropPage), FALSE, kPropPageProgId)
{
}

BOOL BrenvixPropPage::Factory::UpdateRegistry(BOOL registering)
{
    return UpdatePropertyPageRegistry(GetClassID(), registering);
}

BrenvixPropPageRender::Factory BrenvixPropPageRender::factory;

BrenvixPropPageRender::BrenvixPropPageRender() : COlePropertyPage(IDD_PROPPAGE_RENDER, IDS_PROPPAGE_RENDER_CAPTION) {}

BrenvixPropPageRender::Factory::Factory()
    : COleObjectFactory(CLSID_BrenvixPropPageRender, RUNTIME_CLASS(BrenvixPropPageRender), FALSE,
                        kPropPageRenderProgId)
{
}

BOOL BrenvixPropPageRender::Factory::UpdateRegistry(BOOL registering)
{
    return UpdatePropertyPageRegistry(GetClassID(), registering);
}
