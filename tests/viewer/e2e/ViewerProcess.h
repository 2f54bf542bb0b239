#pragma once
// The viewer program started as a process of its own, with its own environment and its output in
// a log file. A process still running when the object goes is killed.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A value no variable can hold (a null character), which stands for the empty string.
inline const std::string kSetButEmpty(1, '\0');

class ViewerProcess {
public:
    // Environment entries with an empty value are removed from the inherited environment; those
    // of the value kSetButEmpty are set to the empty string.
    ViewerProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment, const std::string& logPath);
    ~ViewerProcess();
    ViewerProcess(const ViewerProcess&) = delete;
    ViewerProcess& operator=(const ViewerProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // The exit code once the process has ended by itself within the timeout; nothing otherwise
    // (a signal ends it as code 128 + signal).
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    const std::string& LogPath() const { return m_logPath; }
    std::string Log() const;

private:
    int m_pid = -1;
    std::optional<int> m_exitCode;
    std::string m_logPath;
};

// The sanitizers' options for the program: as this test's, but without the leak check. On X, Mesa
// unloads its GL driver when the display closes, before leaks are reported, so what the driver
// keeps to the end has no module name that a suppression could match. The program's own leaks
// are checked by the offscreen tests; memory errors and undefined behaviour still end it here.
std::string ProgramSanitizerOptions();
