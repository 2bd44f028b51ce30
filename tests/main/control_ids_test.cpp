// The ids each dialog's message map handles against its template: every id
// is a control there of a kind that sends that message. Commands may also
// come from the dialog's menu, or from the module's accelerators, which are
// translated for whichever of its windows is active.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/accelerators_1027_ids.h"
#include "resources/dialog_1007_spot_colour_edit_ids.h"
#include "resources/dialog_1011_open_file_list_ids.h"
#include "resources/dialog_1015_sample_colour_ids.h"
#include "resources/dialog_1025_spot_colour_graph_ids.h"
#include "resources/dialog_1026_results_ids.h"
#include "resources/dialog_1027_curves_ids.h"
#include "resources/dialog_1030_verify_ids.h"
#include "resources/dialog_1031_correct_ids.h"
#include "ui/editors/correct_dialog.h"
#include "ui/editors/curves_dialog.h"
#include "ui/editors/results_dialog.h"
#include "ui/editors/sample_color_dialog.h"
#include "ui/editors/spot_color_edit_dialog.h"
#include "ui/editors/spot_color_graph_dialog.h"
#include "ui/editors/verify_dialog.h"
#include "ui/kit/resource_lookup.h"
#include "ui/main/file_list_dialog.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One map entry reduced to its message and id.
struct Handled {
    MessageKind message;
    int id;
};

// The entries of a dialog's map and of the maps of its bases it passes on to.
template <class... D>
std::vector<Handled> HandledIds(std::span<const MessageEntry<D>>... maps) {
    // The comma fold runs the lambda once per map, left to right, so the dialog's own entries come
    // before those of its bases.
    std::vector<Handled> handled;
    (..., [&] {
        for (const auto& entry : maps) handled.push_back({entry.message, entry.id});
    }());
    return handled;
}

// The control kinds that send a message; messages not listed are the
// window's own and only need their id to exist.
struct Senders {
    MessageKind message;
    std::vector<ControlKind> kinds;
};
// Messages missing from this table, such as Paint, are accepted by Sends from any kind of control.
const std::vector<Senders> kSenders = {
    {Command,
     {ControlKind::PushButton, ControlKind::DefPushButton, ControlKind::IconButton,
      ControlKind::CheckBox, ControlKind::PushLikeCheckBox, ControlKind::RadioButton}},
    {EditChange, {ControlKind::Edit}},
    {EditEnter, {ControlKind::Edit}},
    {SelChange, {ControlKind::DropDownList}},
    {ListItemChanged, {ControlKind::ListViewReport}},
    {ListClick, {ControlKind::ListViewReport}},
    {ListDblClick, {ControlKind::ListViewReport}},
    {HScroll, {ControlKind::HScrollBar, ControlKind::Trackbar}},
    {VScroll, {ControlKind::VScrollBar}},
    {ReleasedCapture, {ControlKind::Trackbar}},
};

// A message not listed returns true, so only its id has to exist.
bool Sends(ControlKind kind, MessageKind message) {
    for (const Senders& row : kSenders)
        if (row.message == message)
            return std::find(row.kinds.begin(), row.kinds.end(), kind) != row.kinds.end();
    return true;
}

bool IsOuterCommand(const DialogTemplate& dialog, int id) {
    // Menu items of the dialog's own menu count, separators excepted; then every id in the
    // module's accelerators counts for every dialog.
    if (const MenuTemplate* menu = FindMenu(dialog.menuId))
        for (const MenuPopup& popup : menu->popups)
            for (const MenuItemTemplate& item : popup.items)
                if (!(item.flags & kMenuSeparator) && item.id == id) return true;
    for (const AcceleratorEntry& key : FindAccelerators(kModuleAccelerators)->entries)
        if (key.command == id) return true;
    return false;
}

// One line per handled id that the template does not back.
std::vector<std::string> UnbackedIds(const DialogTemplate& dialog,
                                     const std::vector<Handled>& handled) {
    std::vector<std::string> problems;
    for (const Handled& h : handled) {
        // kAnyId entries name no single control and are skipped.
        if (h.id == kAnyId) continue;
        const std::string what = "message " + std::to_string(h.message) + " id " +
                                 std::to_string(h.id);
        auto control = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                    [&](const ControlTemplate& c) { return c.id == h.id; });
        // An id with no control is reported unless it is a command that the menu or the
        // accelerators can send.
        if (control == dialog.controls.end()) {
            if (h.message != Command || !IsOuterCommand(dialog, h.id))
                problems.push_back(what + ": no such control");
        } else if (!Sends(control->kind, h.message)) {
            // The kind is written as its number, e.g. "control kind <n>".
            problems.push_back(what + ": control kind " +
                               std::to_string(static_cast<int>(control->kind)));
        }
    }
    return problems;
}

struct DialogMaps {
    const char* name;
    int templateId;
    std::vector<Handled> handled;
};

TEST(ControlIds, EveryHandledIdIsAControlOfTheKindThatSendsTheMessage) {
    // Dialogs built on CGraphDialog also pass messages to its map, so both maps are checked
    // against the template.
    const DialogMaps dialogs[] = {
        {"main window", kMainWindowTemplate, HandledIds(CProfileEditorDlg::MessageMap())},
        {"open file list", kOpenFileListTemplate, HandledIds(CFileListDlg::MessageMap())},
        {"spot colour edit", kSpotColourEditTemplate,
         HandledIds(CSpotColorEditDlg::MessageMap())},
        {"sample colour", kSampleColourTemplate, HandledIds(CSampleColorDlg::MessageMap())},
        {"spot colour graph", kSpotColourGraphTemplate,
         HandledIds(CSpotColorGraphDlg::MessageMap(), CGraphDialog::MessageMap())},
        {"results", kResultsTemplate,
         HandledIds(CResultsDlg::MessageMap(), CGraphDialog::MessageMap())},
        {"curves", kCurvesTemplate,
         HandledIds(CCurvesDlg::MessageMap(), CGraphDialog::MessageMap())},
        {"verify", kVerifyTemplate, HandledIds(CVerifyDlg::MessageMap())},
        {"correct", kCorrectTemplate, HandledIds(CCorrectDlg::MessageMap())},
    };
    for (const DialogMaps& d : dialogs) {
        const DialogTemplate* dialog = FindDialogTemplate(d.templateId);
        // ASSERT ends the whole test at the first missing template.
        ASSERT_NE(dialog, nullptr) << d.name;
        // An empty map would give no problems and pass without checking anything.
        EXPECT_FALSE(d.handled.empty()) << d.name;
        EXPECT_THAT(UnbackedIds(*dialog, d.handled), IsEmpty()) << d.name;
    }
}

TEST(ControlIds, AnIdWithoutItsControlIsReported) {
    constexpr int kNoSuchId = 4242;
    // ReleasedCapture on kIdCurvesQSlider, kCmdArrowLeft from the accelerators and the kAnyId
    // entry are all expected to pass, so they are missing from the expected list.
    const std::vector<Handled> handled = {
        {Command, kIdCurvesQText},        // static text sends no command
        {HScroll, kIdGraphReset},         // a button is no scroll bar
        {ReleasedCapture, kIdCurvesQSlider},
        {Command, kNoSuchId},
        {Command, kCmdArrowLeft},         // from the accelerators
        {Command, kCmdSaveAs},            // the main window's menu: the curves have none
        {Paint, kAnyId},
    };
    const auto name = [](MessageKind m, int id) {
        return "message " + std::to_string(m) + " id " + std::to_string(id);
    };
    // Problems come out in the order of `handled`, with only the four unbacked entries.
    EXPECT_THAT(UnbackedIds(*FindDialogTemplate(kCurvesTemplate), handled),
                ElementsAre(name(Command, kIdCurvesQText) + ": control kind " +
                                std::to_string(static_cast<int>(ControlKind::StaticLeft)),
                            name(HScroll, kIdGraphReset) + ": control kind " +
                                std::to_string(static_cast<int>(ControlKind::IconButton)),
                            name(Command, kNoSuchId) + ": no such control",
                            name(Command, kCmdSaveAs) + ": no such control"));
    // The same kCmdSaveAs is backed on the main window by its menu.
    EXPECT_THAT(UnbackedIds(*FindDialogTemplate(kMainWindowTemplate), {{Command, kCmdSaveAs}}),
                IsEmpty());
}

}  // namespace
