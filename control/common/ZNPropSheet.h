#pragma once
// A tab sheet whose pages are child dialogs made on first selection. A change of the selected
// tab makes the page when needed, fits it to the tab's display area inside the sheet's border,
// shows it and hides the page shown before. The pages are the toolkit's; the sheet keeps
// which exist, where they go and which one shows.
#include <functional>
#include <memory>
#include <vector>

#include "WinTypes.h"

// Base of the toolkit's property pages; behaviour of its own it has none.
class CZNPropertyPage {
public:
    virtual ~CZNPropertyPage() = default;
    virtual void Show(bool visible) { m_visible = visible; }
    virtual void MoveTo(const RECT& rect) { m_rect = rect; }
    bool IsShown() const { return m_visible; }
    const RECT& GetRect() const { return m_rect; }

private:
    bool m_visible = false;
    RECT m_rect{};
};

class CZNPropSheet {
public:
    using PageMaker = std::function<std::unique_ptr<CZNPropertyPage>()>;

    // The sheet's display area for pages and the border kept inside it.
    CZNPropSheet(const RECT& displayArea, int border) : m_area(displayArea), m_border(border) {}

    // A tab whose page is made by maker when first selected; returns its index.
    int AddTab(PageMaker maker);
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    // Selects a tab (TCN_SELCHANGE); false for an index out of range.
    bool SelectTab(int index);
    int GetSelected() const { return m_selected; }
    // Null while the tab's page has not been made.
    CZNPropertyPage* GetPage(int index) const;

private:
    struct Tab {
        PageMaker maker;
        std::unique_ptr<CZNPropertyPage> page;
    };
    RECT m_area;
    int m_border;
    std::vector<Tab> m_tabs;
    int m_selected = -1;
};
