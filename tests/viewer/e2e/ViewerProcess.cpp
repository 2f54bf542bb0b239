/*
 * Runs a program as a child process for the tests and gathers its result. The constructor builds
 * the argument and environment arrays and spawns the child, whose output is appended to the log.
 * WaitForExit polls for the end and stores the exit code, which also tells the destructor that
 * there is nothing left to kill.
 */
#include "ViewerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> merged;
    // Inherited entries named in the changes are dropped here, so that no name appears twice once
    // the changes are added below.
    for (char** e = environ; *e != nullptr; ++e) {
        const char* eq = std::strchr(*e, '=');
        const std::string name = eq != nullptr ? std::string(*e, static_cast<std::size_t>(eq - *e)) : std::string(*e);
        if (changes.count(name) == 0)
            merged.emplace_back(*e);
    }
    for (const auto& [name, value] : changes)
        if (value == kSetButEmpty)
            merged.push_back(name + "=");
        else if (!value.empty())
            merged.push_back(name + "=" + value);
    return merged;
}

// The pointers lead into the given strings, which must stay alive and unchanged while the result
// is used.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    // posix_spawn finds the end of both arrays by this null.
    out.push_back(nullptr);
    return out;
}

}  // namespace

ViewerProcess::ViewerProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::map<std::string, std::string>& environment, const std::string& logPath)
    : m_logPath(logPath)
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = MergedEnvironment(environment);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> env = Pointers(envp);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the open: standard error then shares the log's descriptor.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // On failure m_pid stays -1, which Started and WaitForExit rely on.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), env.data()) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

ViewerProcess::~ViewerProcess()
{
    // A stored exit code means the child was already reaped, and its number may belong to another
    // process.
    if (m_pid > 0 && !m_exitCode) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> ViewerProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (m_exitCode || m_pid <= 0)
        return m_exitCode;
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Checks once even with a zero timeout.
    do {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // A child killed by SIGKILL (9) gives 137.
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_exitCode;
        }
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

std::string ViewerProcess::Log() const
{
    std::ifstream in(m_logPath);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ProgramSanitizerOptions()
{
    const char* own = std::getenv("ASAN_OPTIONS");
    const std::string options = own != nullptr ? own : "";
    // With "a=1" inherited the result is "a=1:detect_leaks=0".
    return options + (options.empty() ? "" : ":") + "detect_leaks=0";
}
