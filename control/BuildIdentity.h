#pragma once
// The identity of the control in each of its two builds, selected by BRENVIX_BUILD_A:
// build A (BrenvixNet, for .NET hosts: BSTR strings and the AboutBox method) and build B
// (Brenvix: strings in caller buffers). Besides these constants, the builds differ only in how
// the control's DestroyWindow lets its window go. Everything else is the same source. The
// identifiers are the ones hosts compile against (ControlIds.h), picked for this build.
#include "ControlIds.h"

#if !defined(BRENVIX_BUILD_A)
#error "BRENVIX_BUILD_A must be set to 1 (BrenvixNet) or 0 (Brenvix)"
#endif

#if BRENVIX_BUILD_A
#define BRENVIX_CONTROL_CLASS CBrenvixNetCtl
inline constexpr GUID CLSID_BrenvixControl = CLSID_BrenvixNetCtrl;
inline constexpr GUID LIBID_BrenvixControl = LIBID_BrenvixNetLib;
inline constexpr GUID DIID_BrenvixDispatch = DIID_DBrenvixNet;
inline constexpr GUID DIID_BrenvixEvents = DIID_DBrenvixNetEvents;
inline constexpr const char* kControlProgId = kBrenvixNetProgId;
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
inline constexpr GUID CLSID_BrenvixControl = CLSID_BrenvixCtrl;
inline constexpr GUID LIBID_BrenvixControl = LIBID_BrenvixLib;
inline constexpr GUID DIID_BrenvixDispatch = DIID_DBrenvix;
inline constexpr GUID DIID_BrenvixEvents = DIID_DBrenvixEvents;
inline constexpr const char* kControlProgId = kBrenvixProgId;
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

