#pragma once
// vistrel-register run as a user runs it, with what it printed (standard output and error
// together) and its exit status: under a file size limit as `ulimit -f` sets one (the signal a
// write past it raises left to the system), and with the permission bits binding it even when
// the test runs as the system's manager, whose capabilities it then does not gain.
#include <csignal>
#include <linux/securebits.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct RegisterRun {
    std::string output;
    int status = -1;  // -1: it did not end by itself
};

struct RegisterConditions {
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool bitsBindEveryone = false;
};

// The status of a run whose permission bits could not be made to bind.
constexpr int kBitsCannotBind = 125;

inline RegisterRun RunRegister(const std::vector<std::string>& arguments, const RegisterConditions& conditions = {})
{
    RegisterRun run;
    int output[2];
    if (::pipe(output) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        if (conditions.bitsBindEveryone && ::geteuid() == 0 &&
            ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_NOROOT_LOCKED) != 0)
            ::_exit(kBitsCannotBind);
        const rlimit limit{conditions.fileSizeLimit, conditions.fileSizeLimit};
        ::signal(SIGXFSZ, SIG_DFL);
        if (conditions.fileSizeLimit != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<char*> argv{const_cast<char*>(VISTREL_REGISTER_PATH)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(VISTREL_REGISTER_PATH, argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    if (child < 0) {
        ::close(output[0]);
        return run;
    }
    char buffer[512];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
