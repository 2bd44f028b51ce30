#pragma once
// The control classes a dialog creates from its template, one per kind. A
// control reached by id is cast to its class: static_cast<CButton*>(GetDlgItem(kIdReadOnly)).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/images.h"
#include "ui/kit/wnd.h"

enum ButtonCheck : int { BST_UNCHECKED = 0, BST_CHECKED = 1 };

// Push, default, icon, check, push-like check and radio buttons, group boxes.
class CButton : public CWnd {
public:
    void SetCheck(int check);
    int GetCheck() const { return m_check; }
    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return m_icon; }
    bool IsCheckable() const;
    // A caption "label\ntip" shows its label and has the text after "\n" as
    // the tooltip; an icon button, whose face shows only its icon, has a
    // caption without "\n" as its tooltip.
    std::string Label() const;
    std::string ToolTip() const;

private:
    int m_check = BST_UNCHECKED;
    HICON m_icon = nullptr;
};

// Left, right and centred texts, frames and sunken areas used for drawing.
class CStatic : public CWnd {};

class CEdit : public CWnd {
public:
    bool IsReadOnly() const { return (m_style & kStyleReadOnly) != 0; }
    void SetReadOnly(bool readOnly = true);
};

// A drop-down list; its template caption lists the entries, one per line.
class CComboBox : public CWnd {
public:
    int AddString(std::string_view text);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int SetCurSel(int index);  // -1 clears; answers -1 (CB_ERR) for an index out of range
    int GetCurSel() const { return m_selection; }
    std::string GetLBText(int index) const;

private:
    std::vector<std::string> m_items;
    int m_selection = -1;
};

enum ListColumnFormat : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };
enum ListNextFlags : unsigned { LVNI_ALL = 0, LVNI_SELECTED = 2 };

// A list view in report mode: columns, rows of texts, row states.
class CListCtrl : public CWnd {
public:
    struct Column { std::string heading; int format; int width; };

    int InsertColumn(int index, std::string_view heading, int format = LVCFMT_LEFT, int width = -1);
    int InsertItem(int index, std::string_view text);
    bool SetItemText(int item, int subItem, std::string_view text);
    std::string GetItemText(int item, int subItem) const;
    bool DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_rows.size()); }
    // Row whose text equals `text`, case ignored, searching after `start`; -1 if none.
    int FindItem(std::string_view text, int start = -1) const;
    bool EnsureVisible(int item, bool partialOk = false);
    int GetTopIndex() const { return m_top; }
    int GetCountPerPage() const;
    bool SetItemState(int item, unsigned state, unsigned mask);
    unsigned GetItemState(int item, unsigned mask) const;
    int GetNextItem(int start, unsigned flags) const;
    int GetSelectedCount() const;
    const std::vector<Column>& Columns() const { return m_columns; }

    // The list's row at a point of its client area, or -1.
    int HitTest(CPoint point) const;
    static constexpr int kHeaderHeight = 20;
    static constexpr int kRowHeight = 17;

private:
    struct Row { std::vector<std::string> texts; unsigned state = 0; };
    void ChangeState(int item, unsigned state);
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_top = 0;
};

// Scroll bars, trackbars and progress bars share a range and a position.
class CRangeControl : public CWnd {
public:
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }

protected:
    void SetRangeAndClamp(int minimum, int maximum);
    void SetPosClamped(int position);
    int m_min = 0, m_max = 100, m_pos = 0;
};

class CScrollBar : public CRangeControl {
public:
    void SetScrollRange(int minimum, int maximum, bool redraw = true);
    void GetScrollRange(int* minimum, int* maximum) const;
    int SetScrollPos(int position, bool redraw = true);  // answers the previous position
    int GetScrollPos() const { return m_pos; }
};

class CSliderCtrl : public CRangeControl {
public:
    void SetRange(int minimum, int maximum, bool redraw = false);
    void SetPos(int position);
    int GetPos() const { return m_pos; }
};

class CProgressCtrl : public CRangeControl {
public:
    void SetRange(int minimum, int maximum);
    int SetPos(int position);  // answers the previous position
    int GetPos() const { return m_pos; }
};

// The control object for a template row.
std::unique_ptr<CWnd> MakeControl(ControlKind kind);
