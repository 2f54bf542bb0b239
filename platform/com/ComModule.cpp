/*
 * Keeps one atomic count, so objects on different threads may lock and unlock concurrently.
 */
#include "ComModule.h"

#include <atomic>

namespace {
std::atomic<LONG> g_locks{0};
}

void ComModuleLock() { ++g_locks; }

void ComModuleUnlock() { --g_locks; }

LONG ComModuleLockCount() { return g_locks.load(); }

HRESULT ComModuleCanUnloadNow() { return g_locks.load() == 0 ? S_OK : S_FALSE; }
