/*
 * Looks up the program's resources by identifier in one table shared by the whole process. The
 * Find methods return pointers into the table's maps, or null, and a menu's handle is such a
 * pointer in disguise, so none of them may be used after Clear.
 */
#include "AfxResources.h"

namespace {

template <typename Map>
const typename Map::mapped_type* FindIn(const Map& map, UINT id)
{
    // A std::map does not move its entries when others are added, so the address returned stays
    // good.
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

// FVIRTKEY is left out: it tells how key is to be read and is no modifier.
constexpr BYTE kModifierBits = FSHIFT | FCONTROL | FALT;

}  // namespace

const std::string* AfxResourceTable::FindString(UINT id) const { return FindIn(m_strings, id); }
const MenuTemplate* AfxResourceTable::FindMenu(UINT id) const { return FindIn(m_menus, id); }
const AcceleratorTable* AfxResourceTable::FindAccelerators(UINT id) const { return FindIn(m_accelerators, id); }
const DialogTemplate* AfxResourceTable::FindDialog(UINT id) const { return FindIn(m_dialogs, id); }

// The table's menus stay where they are while the table lives: their address is their handle.
HMENU AfxMenuHandle(const MenuTemplate* menu)
{
    return reinterpret_cast<HMENU>(const_cast<MenuTemplate*>(menu));
}

const MenuTemplate* AfxMenuOfHandle(HMENU menu) { return reinterpret_cast<const MenuTemplate*>(menu); }

void AfxResourceTable::Clear()
{
    m_strings.clear();
    m_menus.clear();
    m_accelerators.clear();
    m_dialogs.clear();
}

AfxResourceTable& AfxResources()
{
    // Built on the first call, so code that registers resources during static initialisation finds
    // it ready.
    static AfxResourceTable table;
    return table;
}

BOOL AfxLoadString(UINT id, CString& text)
{
    const std::string* found = AfxResources().FindString(id);
    text = found ? found->c_str() : "";
    return found != nullptr;
}

UINT TranslateAccelerator(const AcceleratorTable& table, UINT virtualKey, BYTE modifiers)
{
    // Modifiers must match exactly: Ctrl+Shift (0x0C) does not trigger an entry for Ctrl alone
    // (0x08). The first matching entry wins, and entries without FVIRTKEY are passed over.
    for (const ACCEL& a : table)
        if ((a.fVirt & FVIRTKEY) && a.key == virtualKey && (a.fVirt & kModifierBits) == (modifiers & kModifierBits))
            return a.cmd;
    return 0;
}
