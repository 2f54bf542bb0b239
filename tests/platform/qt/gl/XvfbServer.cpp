/*
 * Runs an Xvfb child process, learns its display number through a pipe and publishes it in
 * DISPLAY. The single instance is built by the first call of Display() and destroyed at program
 * exit, when the child is terminated and reaped. Code that connects to the display must therefore
 * come after that first call.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

constexpr int kStartTimeoutMs = 10000;

// The display number that Xvfb writes to the -displayfd pipe once it accepts clients.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    pollfd p{fd, POLLIN, 0};
    // The timeout covers each wait for a byte, not the whole number. A child that exits early ends
    // the loop through end of file.
    while (poll(&p, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return number;
}

}  // namespace

XvfbServer::XvfbServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "640x480x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, a dead child would never bring end of file.
    close(fds[1]);
    if (spawned == 0) {
        m_pid = pid;
        const std::string number = ReadDisplayNumber(fds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    close(fds[0]);
    if (!m_display.empty())
        setenv("DISPLAY", m_display.c_str(), 1);
    else if (const char* existing = std::getenv("DISPLAY"))
        m_display = existing;
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

const std::string& XvfbServer::Display()
{
    static XvfbServer server;
    return server.m_display;
}
