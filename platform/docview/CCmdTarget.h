#pragma once
// Objects that handle commands (menu items, accelerators) and say whether a command is enabled
// and checked. A target keeps a command map: handlers by command identifier or range. Routing
// to further targets is OnCmdMsg's business: the frame asks its view, the view its document,
// then the frame itself and the application.
#include <functional>
#include <string>
#include <vector>

#include "AfxRes.h"

class CCmdTarget;

// The state of one user-interface item for a command, filled by update handlers.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(LPCSTR text);
    // Routes the update through target; when no handler takes it and disableIfNoHandler is
    // set, the item is enabled exactly when some target handles the command.
    void DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    std::string m_strText;
    bool m_bTextChanged = false;
    bool m_bEnableChanged = false;
    BOOL m_bContinueRouting = FALSE;  // a handler that sets it lets the next target see the update
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // CN_COMMAND runs the handler, CN_UPDATE_COMMAND_UI runs the update handler with ui. True
    // when this target (or one it routes to) handled it.
    virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui);
    // Whether this target or one it routes to has a command handler for id.
    virtual BOOL HasCommandHandler(UINT id);

protected:
    void MapCommand(UINT id, std::function<void()> handler);
    void MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    void MapUpdate(UINT id, std::function<void(CCmdUI*)> handler);
    void MapUpdateRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler);
    // This target's own map, without routing.
    BOOL DispatchOwn(UINT id, int code, CCmdUI* ui);
    BOOL HasOwnHandler(UINT id) const;

private:
    struct CommandEntry {
        UINT first;
        UINT last;
        std::function<void(UINT)> handler;
    };
    struct UpdateEntry {
        UINT first;
        UINT last;
        std::function<void(CCmdUI*)> handler;
    };
    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
};
