#pragma once
// A window's menu bar built from a menu template; items keep an enabled or
// grayed state by command id.
#include <functional>
#include <map>
#include <string>

#include "ui/kit/resource_records.h"

enum MenuFlags : unsigned {
    MF_BYCOMMAND = 0, MF_ENABLED = 0, MF_GRAYED = 1u, MF_DISABLED = 2u, MF_CHECKED = 8u,
};
constexpr unsigned kMenuNoItem = 0xFFFFFFFFu;

class CMenu {
public:
    explicit CMenu(const MenuTemplate& menu);

    // Both answer the item's previous state, or kMenuNoItem when there is none.
    unsigned EnableMenuItem(int id, unsigned flags);
    unsigned CheckMenuItem(int id, unsigned flags);
    unsigned GetMenuState(int id) const;
    bool HasItem(int id) const { return m_states.count(id) != 0; }
    bool IsItemEnabled(int id) const;
    // An item's caption: the template's until set ('&' and '\t' as there).
    void SetMenuItemText(int id, const std::string& caption);
    std::string GetMenuString(int id) const;
    const MenuTemplate& Template() const { return m_template; }

    // Called with the item's id after each change, for a backend's native menu.
    std::function<void(int id)> onChange;

private:
    const MenuTemplate& m_template;
    std::map<int, unsigned> m_states;
    std::map<int, std::string> m_captions;
};
