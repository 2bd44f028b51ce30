// About box. The notice field is filled by the dialog; the two lines beneath it are fixed.
#include "resources/dialog_1017_about_ids.h"
#include "resources/resource_tables.h"

namespace {

// OK ends at 224, ten units inside the 234 width. The three name lines are 12 apart, the notice
// field is two text lines tall, and the fixed lines follow at 70 and 80.
constexpr ControlTemplate kControls[] = {
    {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup, 174, 8, 50, 14},
    {kIdAboutName, ControlKind::StaticLeft, "Korvid Velmora", kStyleNone, 10, 10, 150, 8},
    {kIdAboutVersion, ControlKind::StaticLeft, "Version 1.0.3", kStyleNone, 10, 22, 150, 8},
    {kIdAboutDescription, ControlKind::StaticLeft, "Color Profile Editor", kStyleNone, 10, 34, 150, 8},
    {kIdAboutNotice, ControlKind::StaticLeft, nullptr, kStyleNone, 10, 50, 214, 16},
    {-1, ControlKind::StaticLeft, "Written and maintained by the Korvid team.", kStyleNone,
     10, 70, 214, 8},
    {-1, ControlKind::StaticLeft, "Colour management through LittleCMS.", kStyleNone,
     10, 80, 214, 8},
};

}  // namespace

// The 96-unit height leaves eight units below the last line, which ends at 88.
constinit const DialogTemplate kAboutDialog{kAboutTemplate, "About", 234, 96, kControls};
