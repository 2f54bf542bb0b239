#include "DeviceContext.h"

HandleTable<HDC, DeviceContext>& DeviceContexts()
{
    // Never destroyed: surfaces must not be torn down after the GL libraries' exit clean-up.
    static auto* table = new HandleTable<HDC, DeviceContext>;
    return *table;
}
