/*
 * Keeps each menu item's state and caption in maps keyed by command id, seeded from the template;
 * setters touch only ids the template had and report each change through onChange. The template is
 * held by reference and must outlive the menu.
 */
#include "ui/kit/menu.h"

// Separators get no entry, so HasItem is false for them; when two items share an id, the later one
// wins.
CMenu::CMenu(const MenuTemplate& menu) : m_template(menu) {
    for (const MenuPopup& popup : menu.popups)
        for (const MenuItemTemplate& item : popup.items)
            if (!(item.flags & kMenuSeparator)) {
                m_states[item.id] = (item.flags & kMenuGrayed) ? MF_GRAYED : MF_ENABLED;
                m_captions[item.id] = item.caption ? item.caption : "";
            }
}

void CMenu::SetMenuItemText(int id, const std::string& caption) {
    auto it = m_captions.find(id);
    // An unknown id or an unchanged caption does nothing and fires no onChange.
    if (it == m_captions.end() || it->second == caption) return;
    it->second = caption;
    if (onChange) onChange(id);
}

std::string CMenu::GetMenuString(int id) const {
    auto it = m_captions.find(id);
    return it == m_captions.end() ? std::string() : it->second;
}

unsigned CMenu::EnableMenuItem(int id, unsigned flags) {
    auto it = m_states.find(id);
    if (it == m_states.end()) return kMenuNoItem;
    // Only the grayed and disabled bits are swapped and the checked bit is kept; e.g. state 9
    // (grayed, checked) with MF_ENABLED becomes 8 and answers 1. onChange fires even when nothing
    // changed.
    const unsigned previous = it->second & (MF_GRAYED | MF_DISABLED);
    it->second = (it->second & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    if (onChange) onChange(id);
    return previous;
}

unsigned CMenu::CheckMenuItem(int id, unsigned flags) {
    auto it = m_states.find(id);
    if (it == m_states.end()) return kMenuNoItem;
    const unsigned previous = it->second & MF_CHECKED;
    it->second = (it->second & ~MF_CHECKED) | (flags & MF_CHECKED);
    if (onChange) onChange(id);
    return previous;
}

unsigned CMenu::GetMenuState(int id) const {
    auto it = m_states.find(id);
    return it == m_states.end() ? kMenuNoItem : it->second;
}

bool CMenu::IsItemEnabled(int id) const {
    auto it = m_states.find(id);
    return it != m_states.end() && (it->second & (MF_GRAYED | MF_DISABLED)) == 0;
}
