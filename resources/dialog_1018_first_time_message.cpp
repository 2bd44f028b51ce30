// First-time notice: the message in a scrolling read-only edit, and the choice
// to silence it. The title "Dialog" is always replaced by the notice's own.
#include "resources/dialog_1018_first_time_message_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr ControlTemplate kControls[] = {
    {kIdFirstTimeMessage, ControlKind::Edit, nullptr,
     kStyleReadOnly | kStyleMultiLine | kStyleVScroll | kStyleTabStop, 7, 7, 246, 100},
    {kIdFirstTimeDontShowAgain, ControlKind::CheckBox, "Don't show this message again.", kStyleTabStop | kStyleGroup,
     7, 115, 180, 10},
    {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup, 203, 113, 50, 14},
};

}  // namespace

constinit const DialogTemplate kFirstTimeMessageDialog{kFirstTimeTemplate, "Dialog", 260, 134, kControls};
