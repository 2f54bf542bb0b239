#pragma once
// The sample models kept under models/, built by the project's own code: the control's default
// cube, a cylindrical section, a surface of revolution, and a swept section with symmetries,
// clip planes and a child.
// The same builders serve the tool that writes the files and the test that checks them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CModel;

namespace sample_models {

struct Sample {
    std::string fileName;
    std::function<void(CModel&)> build;
};

const std::vector<Sample>& Samples();

// A model built by sample and updated, as it is saved.
std::unique_ptr<CModel> Build(const Sample& sample);

}  // namespace sample_models
