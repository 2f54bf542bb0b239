/*
 * Commands and updates of their user-interface items are kept in two lists that the Map functions
 * append to. DispatchOwn picks the list by the message code and searches it from the front, so
 * where ranges overlap the entry mapped first wins. DoUpdate sends a CCmdUI through the virtual
 * OnCmdMsg and, if nothing took it, lets HasCommandHandler decide.
 */
#include "CCmdTarget.h"

void CCmdUI::Enable(BOOL on)
{
    m_bEnabled = on ? TRUE : FALSE;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    m_bCheckChanged = true;
}

void CCmdUI::SetText(LPCSTR text)
{
    m_strText = text ? text : "";
    m_bTextChanged = true;
}

void CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Cleared first, so that afterwards it tells whether a handler called Enable during this
    // update rather than an earlier one.
    m_bEnableChanged = false;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    // A handler may call Enable and still ask for further routing; the update then counts as
    // unhandled, but its choice must stand.
    if (!handled && !m_bEnableChanged && disableIfNoHandler)
        Enable(target->HasCommandHandler(m_nID));
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> handler)
{
    m_commands.push_back({id, id, [h = std::move(handler)](UINT) { h(); }});
}

void CCmdTarget::MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    m_commands.push_back({first, last, std::move(handler)});
}

void CCmdTarget::MapUpdate(UINT id, std::function<void(CCmdUI*)> handler)
{
    m_updates.push_back({id, id, std::move(handler)});
}

void CCmdTarget::MapUpdateRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler)
{
    m_updates.push_back({first, last, std::move(handler)});
}

BOOL CCmdTarget::DispatchOwn(UINT id, int code, CCmdUI* ui)
{
    if (code == CN_UPDATE_COMMAND_UI) {
        if (ui == nullptr)
            return FALSE;
        for (const UpdateEntry& e : m_updates) {
            if (id < e.first || id > e.last)
                continue;
            // Reset before the call, since the same CCmdUI may come from a target that set it.
            // Setting it passes the update on to another target, not to later entries here.
            ui->m_bContinueRouting = FALSE;
            e.handler(ui);
            return ui->m_bContinueRouting ? FALSE : TRUE;
        }
        return FALSE;
    }
    for (const CommandEntry& e : m_commands) {
        if (id >= e.first && id <= e.last) {
            e.handler(id);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::HasOwnHandler(UINT id) const
{
    for (const CommandEntry& e : m_commands)
        if (id >= e.first && id <= e.last)
            return TRUE;
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI* ui) { return DispatchOwn(id, code, ui); }

BOOL CCmdTarget::HasCommandHandler(UINT id) { return HasOwnHandler(id); }
