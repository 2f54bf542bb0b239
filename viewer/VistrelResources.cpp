/*
 * Fills the framework's resource table from code with the viewer's strings, menu, shortcut keys
 * and dialogs. RegisterVistrelResources fetches the table and hands it to four helpers, one for
 * each kind of entry. Identifiers tie the entries together: IDR_MAINFRAME keys the template
 * string, the menu and the accelerators alike, and a command's number can stand behind a prompt, a
 * menu item and a key.
 */
#include "VistrelResources.h"

#include "AfxResources.h"
#include "UiServices.h"
#include "VirtualKeys.h"
#include "VistrelIds.h"
#include "VistrelVersion.h"

namespace {

using M = MenuItem;

void AddStrings(AfxResourceTable& r)
{
    // Seven fields split by newlines and read by position: window title, document name, new-file
    // name, filter text, filter extension, registry type id and registry type name. The document
    // name is empty but keeps its newline; without it "ZNMod" would move up into its place.
    r.AddString(IDR_MAINFRAME, "ZN Model View\n\nZNMod\nZNModel Files (*.glm)\n.glm\nZERuduv.Document\nZNModel Document");
    r.AddString(AFX_IDS_APP_TITLE, "Vistrel");
    r.AddString(AFX_IDS_IDLEMESSAGE, "Ready");
    r.AddString(IDS_MESHING, "Meshing the model...");
    r.AddString(ID_INDICATOR_CAPS, "CAP");
    r.AddString(ID_INDICATOR_NUM, "NUM");
    r.AddString(ID_INDICATOR_SCRL, "SCRL");
    r.AddString(ID_VIEW_GLOBALFRAME, "Show Global Frame");
    r.AddString(ID_VIEW_LOCALFRAMES, "Show local frames");
    r.AddString(ID_BACKGROUND_MODIFY, "Modify background color");
    r.AddString(ID_BACKGROUND_RESTORE, "Restore default background color");
    r.AddString(ID_VIEW_SURFACE, "View in Surface Mode");
    r.AddString(ID_VIEW_WIREFRAME, "Wire Frame Mode");
    r.AddString(ID_VIEW_OPTIONS, "Open options dialog");
}

void AddMenu(AfxResourceTable& r)
{
    // An ampersand marks the mnemonic letter, and the text after a tab is only shown. The key
    // itself is bound in AddAccelerators, so a changed shortcut needs both places.
    r.AddMenu(IDR_MAINFRAME,
              {M::Popup("&File", {M::Command("&Open...\tCtrl+O", ID_FILE_OPEN), M::Command("&Save\tCtrl+S", ID_FILE_SAVE),
                                  M::Command("Save &As...", ID_FILE_SAVE_AS), M::Separator(),
                                  M::Command("Recent File", ID_FILE_MRU_FILE1), M::Separator(),
                                  M::Command("E&xit", ID_APP_EXIT)}),
               M::Popup("&View", {M::Command("&Options", ID_VIEW_OPTIONS), M::Separator(),
                                  M::Command("&Global Frame", ID_VIEW_GLOBALFRAME),
                                  M::Command("&Local Frames", ID_VIEW_LOCALFRAMES),
                                  M::Popup("Background &Colour", {M::Command("&Modify", ID_BACKGROUND_MODIFY),
                                                                  M::Command("&Restore default", ID_BACKGROUND_RESTORE)}),
                                  M::Separator(), M::Command("&Surface", ID_VIEW_SURFACE),
                                  M::Command("Wire Frame", ID_VIEW_WIREFRAME), M::Separator(),
                                  M::Command("Status &Bar", ID_VIEW_STATUS_BAR)}),
               M::Popup("&Help", {M::Command("&About Vistrel...", ID_APP_ABOUT)})});
}

void AddAccelerators(AfxResourceTable& r)
{
    // FVIRTKEY makes the code a virtual key, not a character; plain F6 passes 0 as its modifiers.
    // The casts narrow to ACCEL's fields, so a command number must fit 16 bits.
    auto key = [](BYTE modifiers, UINT vk, UINT cmd) {
        return ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), static_cast<WORD>(vk), static_cast<WORD>(cmd)};
    };
    // Undo, cut, copy and paste each have two keys, such as Ctrl+Z and Alt+Backspace for undo.
    // They have no item in AddMenu, nor have New and the pane commands.
    r.AddAccelerators(IDR_MAINFRAME, {key(FCONTROL, 'N', ID_FILE_NEW), key(FCONTROL, 'O', ID_FILE_OPEN),
                                      key(FCONTROL, 'S', ID_FILE_SAVE), key(FCONTROL, 'Z', ID_EDIT_UNDO),
                                      key(FCONTROL, 'X', ID_EDIT_CUT), key(FCONTROL, 'C', ID_EDIT_COPY),
                                      key(FCONTROL, 'V', ID_EDIT_PASTE), key(FALT, VK_BACK, ID_EDIT_UNDO),
                                      key(FSHIFT, VK_DELETE, ID_EDIT_CUT), key(FCONTROL, VK_INSERT, ID_EDIT_COPY),
                                      key(FSHIFT, VK_INSERT, ID_EDIT_PASTE), key(0, VK_F6, ID_NEXT_PANE),
                                      key(FSHIFT, VK_F6, ID_PREV_PANE)});
}

void AddDialogs(AfxResourceTable& r)
{
    DialogTemplate options;
    options.title = "Options";
    options.controls = {{IDC_SIMPLEX_LABEL, DialogControlKind::Label, "Simplex per dim"},
                        {IDC_SIMPLEX_PER_DIM, DialogControlKind::Edit, ""},
                        {IDC_SIMPLEX_SPIN, DialogControlKind::UpDown, "Spin1"},
                        {IDC_SHOW_GLOBAL_FRAME, DialogControlKind::CheckBox, "Show global frame"},
                        {IDC_SHOW_LOCAL_FRAME, DialogControlKind::CheckBox, "Show local frame"},
                        {IDOK, DialogControlKind::PushButton, "&OK"},
                        {IDCANCEL, DialogControlKind::PushButton, "&Cancel"}};
    r.AddDialog(IDD_OPTIONS, options);

    DialogTemplate about;
    about.title = "About Vistrel";
    // Two C strings cannot be added, hence the std::string; the label reads "Version 1.0".
    about.controls = {{IDC_ABOUT_NAME, DialogControlKind::Label, kVistrelProgramName},
                      {IDC_ABOUT_VERSION, DialogControlKind::Label, std::string("Version ") + kVistrelVersion},
                      {IDOK, DialogControlKind::PushButton, "OK"}};
    r.AddDialog(IDD_ABOUTBOX, about);
}

}  // namespace

void RegisterVistrelResources()
{
    // Held by reference, so that the helpers fill the shared table and not a copy.
    AfxResourceTable& r = AfxResources();
    AddStrings(r);
    AddMenu(r);
    AddAccelerators(r);
    AddDialogs(r);
}
