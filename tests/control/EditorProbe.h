#pragma once
// A model editor for tests: a copy of the probe program in a folder of its own (with a space in
// its name), reporting its arguments and working directory to a file.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class EditorProbe {
public:
    struct Report {
        std::vector<std::string> arguments;
        std::string workingDirectory;
    };

    EditorProbe()
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "vistrel-editor-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        m_folder = m_root + "/Fab rynt";
        fs::create_directory(m_folder);
        m_program = m_folder + "/fabrynt";
        fs::copy_file(EDITOR_PROBE_PATH, m_program);
        fs::permissions(m_program, fs::perms::owner_all);
        m_report = m_root + "/report.txt";
        ::setenv("EDITOR_PROBE_OUT", m_report.c_str(), 1);
    }
    ~EditorProbe()
    {
        ::unsetenv("EDITOR_PROBE_OUT");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    EditorProbe(const EditorProbe&) = delete;
    EditorProbe& operator=(const EditorProbe&) = delete;

    const std::string& Root() const { return m_root; }
    const std::string& Folder() const { return m_folder; }
    const std::string& Program() const { return m_program; }

    // The probe's report once it has run; none when it has not within a generous while.
    std::optional<Report> WaitForReport() const
    {
        for (int i = 0; i < 2000; ++i) {
            if (std::filesystem::exists(m_report)) return Read();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    bool Reported() const { return std::filesystem::exists(m_report); }

    // True when this process has no child at all, running or waiting to be reaped.
    static bool HostHasNoChildren()
    {
        int status = 0;
        errno = 0;
        return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
    }

    static std::string CurrentDirectory()
    {
        std::error_code ignored;
        return std::filesystem::current_path(ignored).string();
    }

private:
    Report Read() const
    {
        std::ifstream in(m_report);
        std::string line;
        std::getline(in, line);
        const int count = std::atoi(line.c_str());
        Report report;
        for (int i = 0; i < count && std::getline(in, line); ++i) report.arguments.push_back(line);
        std::getline(in, report.workingDirectory);
        return report;
    }

    std::string m_root;
    std::string m_folder;
    std::string m_program;
    std::string m_report;
};
