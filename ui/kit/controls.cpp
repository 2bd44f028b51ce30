/*
 * The controls keep their state themselves, and each setter reports what it altered by calling
 * Changed with the matching aspect. Indexes out of range are refused, clamped or answered with -1
 * or an empty string rather than read. List row states change only through ChangeState, which also
 * sends ListItemChanged. Scroll bars, sliders and progress bars clamp through the shared
 * CRangeControl helpers.
 */
#include "ui/kit/controls.h"

#include <algorithm>
#include <cctype>

#include "ui/kit/dialog.h"

void CButton::SetCheck(int check) {
    m_check = check;
    Changed(Aspect::Check);
}

HICON CButton::SetIcon(HICON icon) {
    HICON previous = m_icon;
    m_icon = icon;
    Changed(Aspect::Icon);
    return previous;
}

bool CButton::IsCheckable() const {
    return m_kind == ControlKind::CheckBox || m_kind == ControlKind::PushLikeCheckBox ||
           m_kind == ControlKind::RadioButton;
}

void CEdit::SetReadOnly(bool readOnly) {
    // Read-only state lives in the style bit and is reported as a change of the Enabled aspect.
    m_style = readOnly ? (m_style | kStyleReadOnly) : (m_style & ~kStyleReadOnly);
    Changed(Aspect::Enabled);
}

int CComboBox::AddString(std::string_view text) {
    m_items.emplace_back(text);
    Changed(Aspect::Items);
    // The string is appended, so the third string added gets index 2.
    return static_cast<int>(m_items.size()) - 1;
}

void CComboBox::ResetContent() {
    m_items.clear();
    // The selection must be reset here, because the old index would point past the emptied list.
    m_selection = -1;
    Changed(Aspect::Items);
}

int CComboBox::SetCurSel(int index) {
    // -1 takes the second path and is stored; an out-of-range index also clears the selection, so
    // both cases answer -1.
    if (index < -1 || index >= GetCount()) {
        m_selection = -1;
        Changed(Aspect::Selection);
        return -1;
    }
    m_selection = index;
    Changed(Aspect::Selection);
    return index;
}

std::string CComboBox::GetLBText(int index) const {
    return index >= 0 && index < GetCount() ? m_items[index] : std::string();
}

namespace {

// The sizes are compared first; casting to unsigned char keeps std::tolower defined for non-ASCII
// bytes.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

int CListCtrl::InsertColumn(int index, std::string_view heading, int format, int width) {
    // The index is clamped, so 10 on a list of three columns appends at 3 and a negative index
    // inserts at 0.
    index = std::clamp(index, 0, static_cast<int>(m_columns.size()));
    m_columns.insert(m_columns.begin() + index, Column{std::string(heading), format, width});
    Changed(Aspect::Items);
    return index;
}

int CListCtrl::InsertItem(int index, std::string_view text) {
    index = std::clamp(index, 0, GetItemCount());
    Row row;
    // A new row holds only its column-0 text; SetItemText adds the other texts.
    row.texts.emplace_back(text);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    Changed(Aspect::Items);
    return index;
}

bool CListCtrl::SetItemText(int item, int subItem, std::string_view text) {
    if (item < 0 || item >= GetItemCount() || subItem < 0) return false;
    auto& texts = m_rows[item].texts;
    // The texts grow on demand, so setting sub-item 3 of a one-text row leaves texts 1 and 2
    // empty.
    if (static_cast<int>(texts.size()) <= subItem) texts.resize(subItem + 1);
    texts[subItem].assign(text);
    Changed(Aspect::Items);
    return true;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    if (item < 0 || item >= GetItemCount() || subItem < 0) return {};
    const auto& texts = m_rows[item].texts;
    return subItem < static_cast<int>(texts.size()) ? texts[subItem] : std::string();
}

bool CListCtrl::DeleteAllItems() {
    m_rows.clear();
    // The scroll position is reset so that it cannot point past the emptied list.
    m_top = 0;
    Changed(Aspect::Items);
    return true;
}

int CListCtrl::FindItem(std::string_view text, int start) const {
    // The search starts after start, so the default -1 begins at row 0.
    for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i)
        if (EqualIgnoringCase(GetItemText(i, 0), text)) return i;
    return -1;
}

int CListCtrl::GetCountPerPage() const {
    CRect client;
    GetClientRect(&client);
    // A client height of 105 gives (105 - 20) / 17 = 5 rows; the result is never below 1.
    return std::max((client.Height() - kHeaderHeight) / kRowHeight, 1);
}

bool CListCtrl::EnsureVisible(int item, bool) {
    if (item < 0 || item >= GetItemCount()) return false;
    const int page = GetCountPerPage();
    // Scrolling is minimal: with a page of 5, top 0 and item 7, the top becomes 3 and item 7
    // becomes the last visible row.
    if (item < m_top) m_top = item;
    else if (item >= m_top + page) m_top = item - page + 1;
    Changed(Aspect::Position);
    return true;
}

void CListCtrl::ChangeState(int item, unsigned state) {
    // item must be a valid row; both callers keep it in range. Nothing is sent when the state is
    // unchanged.
    const unsigned old = m_rows[item].state;
    if (state == old) return;
    m_rows[item].state = state;
    Changed(Aspect::Selection);
    Message m{ListItemChanged};
    m.id = m_id;
    m.item = item;
    m.newState = state;
    m.oldState = old;
    Notify(m);
}

bool CListCtrl::SetItemState(int item, unsigned state, unsigned mask) {
    // -1 applies the state to every row.
    if (item < -1 || item >= GetItemCount()) return false;
    const int first = item == -1 ? 0 : item;
    const int last = item == -1 ? GetItemCount() - 1 : item;
    for (int i = first; i <= last; ++i) {
        // One row at most is selected: selecting a row clears the others.
        if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED))
            for (int j = 0; j < GetItemCount(); ++j)
                if (j != i) ChangeState(j, m_rows[j].state & ~LVIS_SELECTED);
        // With item -1 and LVIS_SELECTED, each row in turn clears the others, so of three rows
        // only row 2 ends selected, and rows 0 and 1 each get a select and then a deselect
        // notification.
        ChangeState(i, (m_rows[i].state & ~mask) | (state & mask));
    }
    return true;
}

unsigned CListCtrl::GetItemState(int item, unsigned mask) const {
    return item >= 0 && item < GetItemCount() ? m_rows[item].state & mask : 0;
}

int CListCtrl::GetNextItem(int start, unsigned flags) const {
    for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i)
        if (!(flags & LVNI_SELECTED) || (m_rows[i].state & LVIS_SELECTED)) return i;
    return -1;
}

int CListCtrl::GetSelectedCount() const {
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) {
        return (r.state & LVIS_SELECTED) != 0;
    }));
}

int CListCtrl::HitTest(CPoint point) const {
    // Below the header, y = 54 with top 0 gives row (54 - 20) / 17 = 2.
    if (point.y < kHeaderHeight) return -1;
    const int row = m_top + (point.y - kHeaderHeight) / kRowHeight;
    return row < GetItemCount() ? row : -1;
}

void CRangeControl::SetRangeAndClamp(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
    Changed(Aspect::Range);
    // The position is clamped again into the new range: a position of 80 becomes 50 when the range
    // is 0 to 50.
    SetPosClamped(m_pos);
}

void CRangeControl::SetPosClamped(int position) {
    // A reversed range still clamps: min 100 and max 0 keep the position within 0 to 100.
    const int low = std::min(m_min, m_max), high = std::max(m_min, m_max);
    m_pos = std::clamp(position, low, high);
    Changed(Aspect::Position);
}

// The redraw flag is ignored.
void CScrollBar::SetScrollRange(int minimum, int maximum, bool) { SetRangeAndClamp(minimum, maximum); }

void CScrollBar::GetScrollRange(int* minimum, int* maximum) const {
    if (minimum) *minimum = m_min;
    if (maximum) *maximum = m_max;
}

int CScrollBar::SetScrollPos(int position, bool) {
    const int previous = m_pos;
    SetPosClamped(position);
    return previous;
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool) { SetRangeAndClamp(minimum, maximum); }
void CSliderCtrl::SetPos(int position) { SetPosClamped(position); }

void CProgressCtrl::SetRange(int minimum, int maximum) { SetRangeAndClamp(minimum, maximum); }

int CProgressCtrl::SetPos(int position) {
    const int previous = m_pos;
    SetPosClamped(position);
    return previous;
}

// Each kind not listed below becomes a CStatic.
std::unique_ptr<CWnd> MakeControl(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::IconButton:
        case ControlKind::CheckBox:
        case ControlKind::PushLikeCheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox:
            return std::make_unique<CButton>();
        case ControlKind::Edit: return std::make_unique<CEdit>();
        case ControlKind::DropDownList: return std::make_unique<CComboBox>();
        case ControlKind::ListViewReport: return std::make_unique<CListCtrl>();
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar:
            return std::make_unique<CScrollBar>();
        case ControlKind::Trackbar: return std::make_unique<CSliderCtrl>();
        case ControlKind::VProgressBar: return std::make_unique<CProgressCtrl>();
        default: return std::make_unique<CStatic>();
    }
}

std::string CButton::Label() const {
    const std::string& text = m_text;
    // The label is the text before the first newline, or the whole text when it has none.
    return text.substr(0, text.find('\n'));
}

std::string CButton::ToolTip() const {
    const std::string& text = m_text;
    const size_t tip = text.find('\n');
    // An icon button without a newline uses its whole caption as the tooltip; other buttons then
    // have none.
    if (tip != std::string::npos) return text.substr(tip + 1);
    return Kind() == ControlKind::IconButton ? text : std::string();
}
