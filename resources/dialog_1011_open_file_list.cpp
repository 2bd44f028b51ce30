// Child of the open dialog: the profiles of the current folder with their
// descriptions. The hidden group box 1119 marks where the file dialog's
// standard controls go.
#include "resources/control_rows.h"
#include "resources/resource_tables.h"

namespace {

constexpr int kListCx = 300, kListCy = 100;

constexpr auto kControls = std::to_array<ControlTemplate>({
    {-1, ControlKind::StaticLeft, "File Names and Descriptions:", kStyleNone,
     7, 4, 150, kTextCy},
    {1029, ControlKind::ListViewReport, nullptr, kStyleBorder | kStyleTabStop,
     7, 14, kListCx, kListCy},
    {1119, ControlKind::GroupBox, nullptr, kStyleHidden, 7, 14 + kListCy + 4, kListCx, 20},
});

}  // namespace

constinit const DialogTemplate kOpenFileListDialog{1011, nullptr, kListCx + 14, 142, kControls};
