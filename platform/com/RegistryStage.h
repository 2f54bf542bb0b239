#pragma once
// Changes to the registry held back until a program knows it wants them all. vistrel-register
// has modules write their entries, each with a registry stand-in of its own, and must leave the
// registry as it was when any of them fails: it exports VistrelRegistryStage, and while that
// stage holds changes back, the stand-in of every image in the process reads each hive from its
// file once and from the stage after that, and saves into the stage. The program then writes
// each changed hive once, whole, or nothing. A change another process makes to a hive meanwhile
// is written over. One thread at a time.
#include <map>
#include <optional>
#include <string>

#include "RegistryHive.h"

class RegistryStage {
public:
    // The stage of the program, while it holds changes back; null in a program without one.
    static RegistryStage* OfProcess();

    // The hive as staged; read from its file the first time. Nothing when the file cannot be
    // read or parsed, and Failure() says why.
    std::optional<RegistryHive> Load(const std::string& rootName);
    // Stages a save of the hive; false when the hive's file cannot be read.
    bool Keep(const RegistryHive& hive);

    // Ends holding changes back and writes every hive that changed, whole; true when each was
    // written. On a failure the hives written before it are put back as they were stored, and
    // Failure() names the hive and the reason.
    bool Commit();
    // The last failure to read or write a hive: its path and, on a line of its own, the reason.
    const std::string& Failure() const { return m_failure; }

private:
    struct Staged {
        std::optional<std::string> storedText;  // the file's bytes; nothing when there was none
        RegistryHive hive;
        bool changed = false;
    };

    // Writes the file back as it was stored; false when it cannot be.
    static bool PutBack(const std::string& rootName, const std::optional<std::string>& storedText);

    bool m_holding = true;
    std::map<std::string, Staged> m_hives;
    std::string m_failure;
};

// Exported by a program that stages (a plain function, so that a module finds it by name); the
// stage lives as long as the program.
extern "C" RegistryStage* VistrelRegistryStage();
