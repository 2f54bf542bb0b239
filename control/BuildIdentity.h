#pragma once
// The identity of the control in each of its two builds, selected by BRENVIX_BUILD_A:
// build A (BrenvixNet, for .NET hosts: BSTR strings and the AboutBox method) and build B
// (Brenvix: strings in caller buffers). Besides these constants, the builds differ only in how
// the control's DestroyWindow lets its window go. Everything else is the same source.
#include "Guid.h"

#if !defined(BRENVIX_BUILD_A)
#error "BRENVIX_BUILD_A must be set to 1 (BrenvixNet) or 0 (Brenvix)"
#endif

#if BRENVIX_BUILD_A
#define BRENVIX_CONTROL_CLASS CBrenvixNetCtl
DEFINE_COM_GUID(CLSID_BrenvixControl, "{D01E1E71-379E-4C63-B6EF-9939C40FE4B4}");
DEFINE_COM_GUID(LIBID_BrenvixControl, "{1745C8E0-4E27-4790-80CE-9DE4EAFD8D87}");
DEFINE_COM_GUID(DIID_BrenvixDispatch, "{B20C1740-6849-40F1-9045-AD8B10682284}");
DEFINE_COM_GUID(DIID_BrenvixEvents, "{8BC97C43-6F13-487A-A704-4107EB88C3C6}");
inline constexpr const char* kControlProgId = "BRENVIXNET.BrenvixNetCtrl.1";
inline constexpr const char* kModuleName = "BrenvixNet";
inline constexpr const char* kDispatchName = "_DBrenvixNet";
inline constexpr const char* kEventsName = "_DBrenvixNetEvents";
inline constexpr unsigned IDS_CONTROL_TYPE = 101;
inline constexpr const char* kControlTypeName = "BrenvixNet Control";
inline constexpr unsigned IDB_CONTROL_TOOLBOX = 103;
inline constexpr unsigned IDD_ABOUTBOX_CONTROL = 102;
inline constexpr bool kHasAboutBoxMethod = true;
inline constexpr bool kDestroysWindowHandleItself = true;
#else
#define BRENVIX_CONTROL_CLASS BrenvixCtrl
DEFINE_COM_GUID(CLSID_BrenvixControl, "{1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB}");
DEFINE_COM_GUID(LIBID_BrenvixControl, "{11B9E887-5331-431E-9348-BA3F6C1CB487}");
DEFINE_COM_GUID(DIID_BrenvixDispatch, "{A07CC224-5F1A-48C7-9BF1-0E542210C709}");
DEFINE_COM_GUID(DIID_BrenvixEvents, "{E3F7BFD4-9E56-4255-902C-D85B380D9691}");
inline constexpr const char* kControlProgId = "BRENVIX.BrenvixCtrl.1";
inline constexpr const char* kModuleName = "Brenvix";
inline constexpr const char* kDispatchName = "_DBrenvix";
inline constexpr const char* kEventsName = "_DBrenvixEvents";
inline constexpr unsigned IDS_CONTROL_TYPE = 2;
inline constexpr const char* kControlTypeName = "Brenvix Control";
inline constexpr unsigned IDB_CONTROL_TOOLBOX = 1;
inline constexpr unsigned IDD_ABOUTBOX_CONTROL = 3300;
inline constexpr bool kHasAboutBoxMethod = false;
inline constexpr bool kDestroysWindowHandleItself = false;
#endif

inline constexpr unsigned kTypeLibVersionMajor = 1;
inline constexpr unsigned kTypeLibVersionMinor = 0;
