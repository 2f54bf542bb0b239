/*
 * Sets up one class factory for each property page and routes their registry updates through one
 * shared routine. The factories are file-scope objects, so they are constructed during static
 * initialisation, before anything asks for a page.
 */
#include "PropertyPages.h"

#include "BrenvixPropPage.h"
#include "BrenvixPropPageRender.h"
#include "ControlIds.h"
#include "OleRegistration.h"

namespace {

CPropertyPageFactory generalPageFactory(CLSID_BrenvixPropPage, RUNTIME_CLASS(BrenvixPropPage), kPropPageProgId);
CPropertyPageFactory renderPageFactory(CLSID_BrenvixPropPageRender, RUNTIME_CLASS(BrenvixPropPageRender),
                                       kPropPageRenderProgId);

}  // namespace

BOOL UpdatePropertyPageRegistry(REFCLSID clsid, BOOL registering)
{
    const std::string module = AfxGetModulePath();
    if (!registering) return AfxOleUnregisterPropertyPageClass(module, clsid);
    return AfxOleRegisterPropertyPageClass(module, clsid, kPropPageTypeName, afxRegApartmentThreading);
}

CPropertyPageFactory::CPropertyPageFactory(REFCLSID clsid, const CRuntimeClass* runtimeClass, LPCSTR progId)
    : COleObjectFactory(clsid, runtimeClass, FALSE, progId)
{
}

BOOL CPropertyPageFactory::UpdateRegistry(BOOL registering)
{
    // GetClassID gives back the identifier passed to the constructor, so one override serves both
    // pages.
    return UpdatePropertyPageRegistry(GetClassID(), registering);
}
