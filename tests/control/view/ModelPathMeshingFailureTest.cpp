// A model file that loads but will not mesh, named as the control's model path: the control
// refuses it with the meshing failure and the section it names, and keeps no part of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrenvixControl.h"
#include "GeomRegistration.h"
#include "KernelMessageBox.h"
#include "TempRegistry.h"
#include "UiServices.h"
#include "UnmeshableModel.h"


TEST(ModelPathMeshingFailureTest, TheUserIsToldWhichSectionWouldNotMeshAndTheModelIsEmpty)
{
    TempRegistry registry;
    RegisterGeomClasses();  // what the module does when it starts
    ScriptedUiServices ui;
    UiServices* previous = SetUiServices(&ui);
    std::vector<std::string> messages;
    const KernelMessageSink previousSink = SetKernelMessageSink([&](LPCSTR text) { messages.emplace_back(text); });
    auto* control = new BRENVIX_CONTROL_CLASS;
    control->OnResetState();
    control->m_strModelPath = kUnmeshableModel;
    control->OnModelPathChanged();
    SetKernelMessageSink(previousSink);
    EXPECT_EQ(messages, std::vector<std::string>{kUnmeshableReport});
    EXPECT_EQ(control->Model().GetSectionCount(), 0);
    while (control->Release() != 0) {
    }
    SetUiServices(previous);
}
