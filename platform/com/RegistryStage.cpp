/*
 * Collects hive changes in memory and writes them to their files together. Load caches a hive with
 * its file's original bytes, Keep replaces the cached hive and marks it changed, and Commit saves
 * the changed ones. If one save fails, Commit uses the original bytes to restore the files it
 * already wrote.
 */
#include "RegistryStage.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

#include "CFile.h"
#include "WriteWholeFile.h"

RegistryStage* RegistryStage::OfProcess()
{
    using Answer = RegistryStage* (*)();
    // The symbol is looked up once, but the function is called each time, so its answer may
    // change.
    static const auto answer = reinterpret_cast<Answer>(::dlsym(RTLD_DEFAULT, "VistrelRegistryStage"));
    RegistryStage* stage = answer != nullptr ? answer() : nullptr;
    return stage != nullptr && stage->m_holding ? stage : nullptr;
}

std::optional<RegistryHive> RegistryStage::Load(const std::string& rootName)
{
    if (const auto staged = m_hives.find(rootName); staged != m_hives.end()) return staged->second.hive;
    std::optional<std::string> storedText;
    std::optional<RegistryHive> hive = LoadStoredRegistryHive(rootName, &storedText);
    if (!hive) {
        m_failure = LastRegistrySaveFailure();
        return std::nullopt;
    }
    m_hives.emplace(rootName, Staged{std::move(storedText), *hive});
    return hive;
}

bool RegistryStage::Keep(const RegistryHive& hive)
{
    // Loading first ensures an entry with the original bytes exists before the hive is replaced.
    if (!Load(hive.RootName())) return false;
    Staged& staged = m_hives.at(hive.RootName());
    staged.hive = hive;
    staged.changed = true;
    return true;
}

bool RegistryStage::Commit()
{
    // Must come before the saves: while holding, SaveRegistryHive would hand the hive back to Keep
    // instead of writing it.
    m_holding = false;
    std::vector<const std::string*> written;
    for (const auto& [rootName, staged] : m_hives) {
        if (!staged.changed) continue;
        if (SaveRegistryHive(staged.hive)) {
            written.push_back(&rootName);
            continue;
        }
        m_failure = LastRegistrySaveFailure();
        for (const std::string* done : written) {
            if (!PutBack(*done, m_hives.at(*done).storedText))
                m_failure += "\n" + RegistryHivePath(*done) + " could not be put back as it was.";
        }
        return false;
    }
    return true;
}

bool RegistryStage::PutBack(const std::string& rootName, const std::optional<std::string>& storedText)
{
    const std::string path = RegistryHivePath(rootName);
    // There was no file before, so restoring means removing the new one.
    if (!storedText) return ::unlink(path.c_str()) == 0;
    return WriteWholeFile(path.c_str(), [&storedText](CFile& file) {
        file.Write(storedText->data(), static_cast<UINT>(storedText->size()));
    });
}
