#include "ControlSequenceRunner.h"

#include "GeomRegistration.h"
#include "ModuleIdentity.h"
#include "PermissionsApply.h"
#include "Registry.h"
#include "SequenceRun.h"

namespace control_sequence {

namespace {

// The install folder a new control reads its default ModelPath from.
void RecordInstallFolder(const std::string& folder)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, GetProductKeyName(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return;
    }
    RegSetValueEx(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                  static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
}

}  // namespace

ControlSequenceRunner::ControlSequenceRunner() { Start(); }

ControlSequenceRunner::ControlSequenceRunner(const std::filesystem::path& folder)
    : m_registry(std::filesystem::absolute(folder) / "registry"), m_files(folder / "files")
{
    Start();
}

void ControlSequenceRunner::Start()
{
    RegisterGeomClasses();  // what the module does when it starts
    RecordInstallFolder(m_files.InstallFolder());
}

std::string ControlSequenceRunner::Run(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t setup = size > 0 ? data[0] : 0;
    m_files.Reset((setup & kInstalledModel) != 0);
    SequenceRun run(m_files);
    // The locked folder and the read-only file refuse the control's saves as they refuse a user's.
    const PermissionsApply bitsBindEveryone;
    return size > 0 ? run.Play(data + 1, size - 1) : run.Play(data, 0);
}

}  // namespace control_sequence
