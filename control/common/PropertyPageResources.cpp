/*
 * Builds the dialog templates of the General and Render pages in code and puts them, with their
 * captions and the page type name, into the module's resource table. EnsurePropertyPageResources
 * is the way in: it looks for both dialogs first and builds nothing when they are there. The page
 * builders list their items through one helper, in the order the template keeps them.
 */
#include "PropertyPageResources.h"

#include "AfxResources.h"
#include "ControlIds.h"

namespace {

// Other fields of the item keep their defaults; an item made without a text, such as the swatch
// button, has an empty caption.
DialogControl Control(int id, DialogControlKind kind, const char* text = "")
{
    DialogControl control;
    control.id = id;
    control.kind = kind;
    control.text = text;
    return control;
}

DialogTemplate GeneralPage()
{
    DialogTemplate page;
    page.title = "General";
    page.controls = {Control(IDC_MODEL_PATH_LABEL, DialogControlKind::Label, "Model file:"),
                     Control(IDC_MODEL_PATH, DialogControlKind::Edit),
                     Control(IDC_BROWSE, DialogControlKind::PushButton, "&Browse"),
                     Control(IDC_EDIT_MODEL, DialogControlKind::PushButton, "Edit Model")};
    return page;
}

// The dialog-item model has no group box; its caption stands as a label.
DialogTemplate RenderPage()
{
    DialogTemplate page;
    page.title = "Render";
    page.controls = {Control(IDC_SHOW_GLOBAL_AXES, DialogControlKind::CheckBox, "Show global axes"),
                     Control(IDC_SHOW_LOCAL_AXES, DialogControlKind::CheckBox, "Show local axes"),
                     Control(IDC_BACKGROUND_GROUP, DialogControlKind::Label, "Background Colour"),
                     Control(IDC_BACK_COLOUR, DialogControlKind::Edit),
                     Control(IDC_MODIFY_COLOUR, DialogControlKind::PushButton, "&Modify"),
                     Control(IDC_COLOUR_SWATCH, DialogControlKind::PushButton),
                     Control(IDC_RENDER_SOLID, DialogControlKind::CheckBox, "Render Solid")};
    return page;
}

}  // namespace

void EnsurePropertyPageResources()
{
    AfxResourceTable& resources = AfxResources();
    // One missing dialog is enough to add all five entries again, including the dialog that was
    // found.
    if (resources.FindDialog(IDD_PROPPAGE_GENERAL) != nullptr && resources.FindDialog(IDD_PROPPAGE_RENDER) != nullptr) {
        return;
    }
    resources.AddString(IDS_PROPPAGE_TYPE, kPropPageTypeName);
    resources.AddString(IDS_PROPPAGE_GENERAL_CAPTION, "General");
    resources.AddString(IDS_PROPPAGE_RENDER_CAPTION, "Render");
    // The dialogs follow the strings because the test above looks for dialogs alone: once both are
    // found, the strings added here are in too.
    resources.AddDialog(IDD_PROPPAGE_GENERAL, GeneralPage());
    resources.AddDialog(IDD_PROPPAGE_RENDER, RenderPage());
}
