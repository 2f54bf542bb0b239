/*
 * Builds the About dialog's label and button from the module's name and version, and records the
 * button that ends it.
 */
#include "CtlAboutDlg.h"

#include "InstallFolder.h"
#include "ModuleIdentity.h"
#include "UiServices.h"

namespace {
constexpr int IDC_ABOUT_TEXT = 1000;
}

CCtlAboutDlg::CCtlAboutDlg(unsigned templateId) : m_templateId(templateId)
{
    const std::string name = GetModuleName().str();
    m_controls.title = "About " + name;
    m_controls.controls.push_back({IDC_ABOUT_TEXT, DialogControlKind::Label, name + " Version " + GetVersionString().str()});
    m_controls.controls.push_back({IDOK, DialogControlKind::PushButton, "OK"});
}

int CCtlAboutDlg::DoModal() { return GetUiServices().RunModal(nullptr, *this); }

void CCtlAboutDlg::ButtonPressed(int id)
{
    // IDCANCEL ends the dialog too, though no such button is made here; other ids change nothing.
    if (id != IDOK && id != IDCANCEL) return;
    m_ended = true;
    m_result = id;
}
