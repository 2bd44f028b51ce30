#include "resources/resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

constexpr int kDialogIds[] = {1017, 1018};

const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls)
        if (control.id == id) return &control;
    return nullptr;
}

struct ControlRow {
    int dialog;
    int id;
    ControlKind kind;
    const char* caption;  // nullptr: filled at run time
    uint32_t style;       // bits that must be set
};

// Controls as the dialogs' descriptions list them.
constexpr ControlRow kControlRows[] = {
    {1017, 1, ControlKind::DefPushButton, "OK", 0},
    {1017, 1055, ControlKind::StaticLeft, "Korvid Velmora", 0},
    {1017, 1056, ControlKind::StaticLeft, "Version 1.0.3", 0},
    {1017, 1060, ControlKind::StaticLeft, "Color Profile Editor", 0},
    {1017, 1061, ControlKind::StaticLeft, nullptr, 0},
    {1018, 1, ControlKind::DefPushButton, "OK", 0},
    {1018, 1063, ControlKind::CheckBox, "Don't show this message again.", 0},
    {1018, 1062, ControlKind::Edit, nullptr, kStyleReadOnly | kStyleMultiLine | kStyleVScroll},
};

TEST(DialogTemplates, ListedControlsHaveTheirKindCaptionAndStyle) {
    for (const ControlRow& row : kControlRows) {
        SCOPED_TRACE(testing::Message() << "dialog " << row.dialog << " control " << row.id);
        const DialogTemplate* dialog = FindDialogTemplate(row.dialog);
        ASSERT_NE(dialog, nullptr);
        const ControlTemplate* control = FindControl(*dialog, row.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, row.kind);
        if (row.caption) {
            EXPECT_STREQ(control->caption, row.caption);
        }
        EXPECT_EQ(control->style & row.style, row.style);
    }
}

TEST(DialogTemplates, TitlesAreAsQuoted) {
    const std::pair<int, std::string_view> titles[] = {
        {1017, "About"},
        {1018, "Dialog"},
    };
    for (const auto& [id, title] : titles) {
        const DialogTemplate* dialog = FindDialogTemplate(id);
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_EQ(dialog->id, id);
        EXPECT_EQ(std::string_view(dialog->caption), title) << id;
    }
}

TEST(DialogTemplates, ControlIdsAreUniqueWithinATemplate) {
    for (int id : kDialogIds) {
        std::set<int> seen;
        for (const ControlTemplate& control : FindDialogTemplate(id)->controls) {
            if (control.id == -1) continue;
            EXPECT_TRUE(seen.insert(control.id).second) << "dialog " << id << " repeats " << control.id;
        }
    }
}

TEST(DialogTemplates, ControlsLieInsideTheClientArea) {
    for (int id : kDialogIds) {
        const DialogTemplate& dialog = *FindDialogTemplate(id);
        for (const ControlTemplate& control : dialog.controls) {
            SCOPED_TRACE(testing::Message() << "dialog " << id << " control " << control.id);
            EXPECT_GE(control.x, 0);
            EXPECT_GE(control.y, 0);
            EXPECT_GT(control.cx, 0);
            EXPECT_GT(control.cy, 0);
            EXPECT_LE(control.x + control.cx, dialog.cx);
            EXPECT_LE(control.y + control.cy, dialog.cy);
        }
    }
}

TEST(Resources, UnknownNumbersFindNothing) {
    EXPECT_EQ(FindDialogTemplate(0), nullptr);
    EXPECT_EQ(FindDialogTemplate(1001), nullptr);  // the menu's number, not a dialog
    EXPECT_EQ(FindMenu(1000), nullptr);
    EXPECT_EQ(FindAccelerators(1000), nullptr);
    EXPECT_EQ(FindImage(1000), nullptr);
}

}  // namespace
