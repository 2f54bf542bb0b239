// A model file that loads but will not mesh, named as the control's model path: the control
// refuses it with the meshing failure and the section it names, and keeps no part of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrenvixControl.h"
#include "GeomRegistration.h"
#include "TempRegistry.h"
#include "UiServices.h"
#include "UnmeshableModel.h"

namespace {

std::vector<std::string> Texts(const ScriptedUiServices& ui)
{
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) texts.push_back(message.text);
    return texts;
}

}  // namespace

TEST(ModelPathMeshingFailureTest, TheUserIsToldWhichSectionWouldNotMeshAndTheModelIsEmpty)
{
    TempRegistry registry;
    RegisterGeomClasses();  // what the module does when it starts
    ScriptedUiServices ui;
    UiServices* previous = SetUiServices(&ui);
    auto* control = new BRENVIX_CONTROL_CLASS;
    control->OnResetState();
    control->m_strModelPath = kUnmeshableModel;
    control->OnModelPathChanged();
    EXPECT_EQ(Texts(ui), std::vector<std::string>{kUnmeshableReport});
    EXPECT_EQ(control->Model().GetSectionCount(), 0);
    while (control->Release() != 0) {
    }
    SetUiServices(previous);
}
