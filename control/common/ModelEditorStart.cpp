#include "ModelEditorStart.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "PathUtilities.h"
#include "UiServices.h"

extern char** environ;

namespace {

// The folder as an absolute path without links; empty when it is not a folder that can be
// entered (what changing into it would refuse).
std::string EnterableFolder(const CString& folder)
{
    if (folder.IsEmpty()) return {};
    char resolved[PATH_MAX];
    if (::realpath(folder, resolved) == nullptr) return {};
    struct stat info {};
    if (::stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode) || ::access(resolved, X_OK) != 0) return {};
    return resolved;
}

void ReportMissingFolder(const CString& folder)
{
    const std::string message = kEditorFolderMissing;
    const std::size_t at = message.find("%s");
    const std::string text = message.substr(0, at) + folder.str() + message.substr(at + 2);
    AfxMessageBox(text.c_str());
}

// The editor's start, prepared before any process is made: what runs in the intermediate
// child may only use what is already there.
class EditorSpawn {
public:
    EditorSpawn(const std::string& folder, const CString& fileName, const CString& modelPath)
        : m_program(folder + "/" + fileName.str()), m_argument0(fileName.str()), m_argument1(modelPath.str())
    {
        m_argv = {m_argument0.data(), m_argument1.data(), nullptr};
        m_ready = ::posix_spawn_file_actions_init(&m_actions) == 0;
        if (m_ready) m_ready = ::posix_spawn_file_actions_addchdir_np(&m_actions, folder.c_str()) == 0;
    }
    ~EditorSpawn()
    {
        if (m_ready) ::posix_spawn_file_actions_destroy(&m_actions);
    }
    EditorSpawn(const EditorSpawn&) = delete;
    EditorSpawn& operator=(const EditorSpawn&) = delete;

    // The editor is started by an intermediate child that ends at once, so the editor is
    // handed to the system rather than to the host, and the intermediate is reaped here.
    EditorStart Run()
    {
        if (!m_ready) return EditorStart::SpawnFailed;
        const pid_t intermediate = ::fork();
        if (intermediate < 0) return EditorStart::SpawnFailed;
        if (intermediate == 0) {
            pid_t editor = 0;
            const int rc = ::posix_spawn(&editor, m_program.c_str(), &m_actions, nullptr, m_argv.data(), environ);
            ::_exit(rc == 0 ? 0 : 1);
        }
        int status = 0;
        pid_t waited = 0;
        do {
            waited = ::waitpid(intermediate, &status, 0);
        } while (waited < 0 && errno == EINTR);
        // A host that reaps every child itself leaves nothing to learn here.
        if (waited < 0) return EditorStart::Started;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? EditorStart::Started : EditorStart::SpawnFailed;
    }

private:
    std::string m_program;
    std::string m_argument0;
    std::string m_argument1;
    std::vector<char*> m_argv;
    posix_spawn_file_actions_t m_actions{};
    bool m_ready = false;
};

}  // namespace

EditorStart StartModelEditor(const CString& editorPath, const CString& modelPath)
{
    const CString folder = GetFolderPart(editorPath);
    const std::string enterable = EnterableFolder(folder);
    if (enterable.empty()) {
        ReportMissingFolder(folder);
        return EditorStart::FolderMissing;
    }
    EditorSpawn spawn(enterable, GetFileNamePart(editorPath), modelPath);
    return spawn.Run();
}
