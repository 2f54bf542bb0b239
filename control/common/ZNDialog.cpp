/*
 * Connects edits to the dialog's one slider; the sink given to an edit captures this dialog, which
 * must therefore outlive the edit's notifications.
 */
#include "ZNDialog.h"

void CZNDialog::AddEdit(CZNEdit& edit)
{
    edit.SetParentSink([this](UINT msg, CZNEdit& from) {
        HandleZNMessage(msg, 0, reinterpret_cast<LPARAM>(&from));
    });
}

LRESULT CZNDialog::HandleZNMessage(UINT msg, WPARAM, LPARAM lParam)
{
    switch (msg) {
    case WM_ZN_EDIT_FOCUSED:
        if (auto* edit = reinterpret_cast<CZNEdit*>(lParam)) m_slider.Link(edit);
        return 1;
    case WM_ZN_SLIDER_STEP: return 1;
    case WM_ZN_OWNER_HOOK: OnOwnerHook(); return 1;
    default: return 0;
    }
}
