// Stands in for the model editor: writes its arguments and working directory, one per line
// (argument count first, directory last), to the file named by EDITOR_PROBE_OUT. The file is
// written under another name and renamed, so a reader never sees half of it.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* out = std::getenv("EDITOR_PROBE_OUT");
    if (out == nullptr) return 2;
    const std::string partial = std::string(out) + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr) return 3;
    std::fprintf(file, "%d\n", argc);
    for (int i = 0; i < argc; ++i) std::fprintf(file, "%s\n", argv[i]);
    char cwd[PATH_MAX];
    std::fprintf(file, "%s\n", ::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "<none>");
    std::fclose(file);
    return std::rename(partial.c_str(), out) == 0 ? 0 : 4;
}
