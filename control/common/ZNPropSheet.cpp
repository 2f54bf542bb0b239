/*
 * Makes pages on demand and switches between them: SelectTab makes, places and shows the new page
 * before it hides the old one, and a selection that returns false leaves the earlier page showing.
 */
#include "ZNPropSheet.h"

int CZNPropSheet::AddTab(PageMaker maker)
{
    m_tabs.push_back(Tab{std::move(maker), nullptr});
    return static_cast<int>(m_tabs.size()) - 1;
}

bool CZNPropSheet::SelectTab(int index)
{
    if (index < 0 || index >= GetTabCount()) return false;
    Tab& tab = m_tabs[static_cast<std::size_t>(index)];
    if (!tab.page && tab.maker) tab.page = tab.maker();
    if (!tab.page) return false;
    const RECT inner{m_area.left + m_border, m_area.top + m_border, m_area.right - m_border, m_area.bottom - m_border};
    tab.page->MoveTo(inner);
    tab.page->Show(true);
    // Selecting the current tab again just refits and shows its page.
    if (m_selected >= 0 && m_selected != index) {
        if (CZNPropertyPage* previous = GetPage(m_selected)) previous->Show(false);
    }
    m_selected = index;
    return true;
}

CZNPropertyPage* CZNPropSheet::GetPage(int index) const
{
    if (index < 0 || index >= GetTabCount()) return nullptr;
    return m_tabs[static_cast<std::size_t>(index)].page.get();
}
