#pragma once
// The identity of the test server, shared by the server and its tests.
#include "Guid.h"

DEFINE_COM_GUID(CLSID_TestServerObject, "{5E0B6C6A-2F1D-4C3B-9A77-0D1E2F3A4B5C}");
inline constexpr const char* kTestServerProgId = "VistrelTest.ServerObject.1";
