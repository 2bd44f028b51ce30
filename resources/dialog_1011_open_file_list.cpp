// Child of the open dialog: the profiles of the current folder with their
// descriptions, device classes and colour spaces. A hidden group box marks where the file dialog's
// standard controls go.
#include "resources/control_rows.h"
#include "resources/dialog_1011_open_file_list_ids.h"
#include "resources/resource_tables.h"

namespace {

// Room for the four columns the dialog gives the list (670 pixels).
constexpr int kListCx = 460, kListCy = 100;

constexpr auto kControls = std::to_array<ControlTemplate>({
    {-1, ControlKind::StaticLeft, "File Names and Descriptions:", kStyleNone,
     7, 4, 150, kTextCy},
    {kIdFileList, ControlKind::ListViewReport, nullptr, kStyleBorder | kStyleTabStop,
     7, 14, kListCx, kListCy},
    {kIdFileListStandardArea, ControlKind::GroupBox, nullptr, kStyleHidden, 7, 14 + kListCy + 4, kListCx, 20},
});

}  // namespace

constinit const DialogTemplate kOpenFileListDialog{kOpenFileListTemplate, nullptr, kListCx + 14, 142, kControls};
