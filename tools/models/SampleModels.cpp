#include "SampleModels.h"

#include <cmath>

#include "C3DSection.h"
#include "CCylindSect.h"
#include "CPrPoint.h"
#include "CSectSOR.h"
#include "Model.h"
#include "NumericConstants.h"
#include "Section.h"

namespace sample_models {

namespace {

constexpr double kCubeSide = CAxiBase::kDefaultLength;
constexpr double kQuarterTurnHalf = 45.0;  // degrees: the square's corners off the axes

// A square outline of four straight elements, swept along the default axis as long as its
// side, both ends covered. Its joints are corners: each face keeps its own normal up to the
// vertical edges instead of sharing an average with its neighbour.
void BuildCube(CModel& model)
{
    auto* cube = new C3DSection;
    cube->SetElementType("CPrLine");
    cube->SetElementCount(4);
    cube->SetRadius(kCubeSide / std::sqrt(2.0));
    cube->SetName("Cube");
    model.AddSection(cube, -1);
    cube->BuildDefault();
    cube->SetJointFlags(CPrPoint::kCornerJoint);
    cube->RotateTree(kQuarterTurnHalf, SMat(0.0, 0.0, 0.0), SMat(0.0, 0.0, 1.0));
}

void BuildCylinder(CModel& model)
{
    auto* cylinder = new CCylindSect;
    cylinder->SetName("Cylinder");
    model.AddSection(cylinder, -1);
    cylinder->BuildDefault();
}

void BuildRevolution(CModel& model)
{
    auto* revolution = new CSectSOR;
    revolution->SetName("Revolution");
    model.AddSection(revolution, -1);
    revolution->BuildDefault();
}

// A tube of three arcs repeated twice along x, cut by a plane of its own and by a plane it
// shares with a second tube, with a smaller tube as its child.
void BuildAssembly(CModel& model)
{
    auto* tube = new C3DSection;
    tube->SetName("Tube");
    model.AddSection(tube, -1);
    tube->BuildDefault();
    auto* repeat = new TranslationSymmetry;
    repeat->SetVector(25.0, 0.0, 0.0);
    repeat->SetRepeatCount(2);
    tube->GetSymmetries()->AddSymmetry(repeat);

    auto* child = new C3DSection;
    child->SetName("Core");
    child->SetRadius(C3DSection::kDefaultRadius / 2);
    child->BuildDefault();
    tube->AddChild(child);

    ClipPlane& own = tube->GetClipPlane(0);
    own.direction.Set(0.0, 1.0, 0.0);
    own.Enable(true);

    auto* second = new C3DSection;
    second->SetName("Second");
    second->BuildDefault();
    second->TranslateTree(0.0, 30.0, 0.0);
    model.AddSection(second, -1);
    ClipPlane& cut = tube->GetClipPlane(1);
    cut.MakeShared();
    ClipPlane* shared = cut.GetEffective();
    shared->point.Set(0.0, 0.0, 5.0);
    shared->direction.Set(0.0, 0.0, 1.0);
    shared->Enable(true);
    second->GetClipPlane(1).UseShared(shared);
    model.CollectSharedClipPlanes();
}

}  // namespace

const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> samples = {
        {"Cube.glm", BuildCube},
        {"Cylinder.glm", BuildCylinder},
        {"Revolution.glm", BuildRevolution},
        {"Assembly.glm", BuildAssembly},
    };
    return samples;
}

std::unique_ptr<CModel> Build(const Sample& sample)
{
    auto model = std::make_unique<CModel>();
    sample.build(*model);
    model->Update(true);
    // A viewer drops the current section when it loads a file, a control keeps it: without one,
    // both save the file back as it was.
    model->SetCurrentSection(nullptr);
    return model;
}

}  // namespace sample_models
