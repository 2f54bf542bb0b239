#include "DeviceContext.h"
#include "ProcessShared.h"

HandleTable<HDC, DeviceContext>& DeviceContexts()
{
    // Never destroyed: surfaces must not be torn down after the GL libraries' exit clean-up.
    return win::ProcessShared<HandleTable<HDC, DeviceContext>, win::Lifetime::Process>("win.dcs");
}
