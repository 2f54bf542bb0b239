#pragma once
// The program's resources: string table, menus, accelerator tables and dialog templates, by
// identifier. A program registers them once at start-up, before the framework loads any.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "DialogTemplate.h"
#include "WinWindow.h"

struct MenuItem {
    std::string text;             // "&Open...\tCtrl+O": the part after the tab shows the key
    UINT id = 0;                  // 0 for a separator or a pop-up
    std::vector<MenuItem> popup;  // non-empty: a pop-up menu
    bool separator = false;

    static MenuItem Command(std::string text, UINT id) { return {std::move(text), id, {}, false}; }
    static MenuItem Popup(std::string text, std::vector<MenuItem> items) { return {std::move(text), 0, std::move(items), false}; }
    static MenuItem Separator() { return {{}, 0, {}, true}; }
};
using MenuTemplate = std::vector<MenuItem>;  // the pop-ups of a menu bar

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;  // FVIRTKEY with FSHIFT, FCONTROL, FALT
    WORD key;    // virtual-key code
    WORD cmd;
};
using AcceleratorTable = std::vector<ACCEL>;

class AfxResourceTable {
public:
    void AddString(UINT id, std::string text) { m_strings[id] = std::move(text); }
    void AddMenu(UINT id, MenuTemplate menu) { m_menus[id] = std::move(menu); }
    void AddAccelerators(UINT id, AcceleratorTable table) { m_accelerators[id] = std::move(table); }
    void AddDialog(UINT id, DialogTemplate dialog) { m_dialogs[id] = std::move(dialog); }

    const std::string* FindString(UINT id) const;
    const MenuTemplate* FindMenu(UINT id) const;
    const AcceleratorTable* FindAccelerators(UINT id) const;
    const DialogTemplate* FindDialog(UINT id) const;
    void Clear();

private:
    std::map<UINT, std::string> m_strings;
    std::map<UINT, MenuTemplate> m_menus;
    std::map<UINT, AcceleratorTable> m_accelerators;
    std::map<UINT, DialogTemplate> m_dialogs;
};

AfxResourceTable& AfxResources();
// False (and an empty string) when the table has no such string.
BOOL AfxLoadString(UINT id, CString& text);
// A menu of the table as the handle a top-level window is made with, and back; null for none.
HMENU AfxMenuHandle(const MenuTemplate* menu);
const MenuTemplate* AfxMenuOfHandle(HMENU menu);
// The command for a key with the given modifiers (FSHIFT, FCONTROL, FALT), 0 when none.
UINT TranslateAccelerator(const AcceleratorTable& table, UINT virtualKey, BYTE modifiers);
