// Rebuilds the sample models: make_sample_models <models folder>
#include <cstdio>
#include <string>

#include "GeomRegistration.h"
#include "Model.h"
#include "SampleModels.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <models folder>\n", argv[0]);
        return 2;
    }
    RegisterGeomClasses();
    // The first sample that fails to save ends the run with exit code 1, leaving the files written
    // before it in place. A wrong argument count gives 2 instead.
    for (const sample_models::Sample& sample : sample_models::Samples()) {
        const std::string path = std::string(argv[1]) + "/" + sample.fileName;
        if (!sample_models::Build(sample)->SerializeFile(CString(path.c_str()), true)) return 1;
    }
    return 0;
}
