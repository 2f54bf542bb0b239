/*
 * Keeps the module's one application object reachable through a file-level pointer and runs its
 * start-up and exit hooks as a pair, with m_started carrying the outcome between them.
 */
#include "COleControlModule.h"

namespace {
COleControlModule* g_module = nullptr;
}

COleControlModule::COleControlModule() { g_module = this; }

COleControlModule::~COleControlModule()
{
    if (g_module == this) g_module = nullptr;
}

BOOL COleControlModule::InitInstance() { return TRUE; }

int COleControlModule::ExitInstance() { return 0; }

BOOL COleControlModule::EnsureStarted()
{
    // A failed start stores 0, so later calls return FALSE without trying again until Shutdown
    // puts -1 back.
    if (m_started < 0) m_started = InitInstance() ? 1 : 0;
    return m_started;
}

void COleControlModule::Shutdown()
{
    if (m_started > 0) ExitInstance();
    m_started = -1;
}

COleControlModule* COleControlModule::Current() { return g_module; }
