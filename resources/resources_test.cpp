/*
 * Tests pin the module's resource tables as served by FindDialogTemplate, FindMenu,
 * FindAccelerators and FindImage. Table-driven rows check each listed control's kind, caption and
 * required style bits, and the shared graph frame is checked in each graph dialog. Further tests
 * cover titles, fixed texts, the graph's axis layout, id uniqueness, placement inside the client
 * area, overlap allowed only inside a group box, group membership, icon links, the menu bar, the
 * accelerator set and the pixel-art images. The layout, uniqueness and icon checks walk the
 * templates in kDialogIds.
 */
#include "ui/kit/resource_lookup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The nine templates, 1000 to 1027, walked by the layout, uniqueness and icon checks.
constexpr int kDialogIds[] = {1000, 1007, 1011, 1015, 1017, 1018, 1025, 1026, 1027};
// The dialogs that share the graph frame from graph_frame.h.
constexpr int kGraphDialogIds[] = {1025, 1026, 1027};

// Returns the first control with the id, or nullptr. Because fixed texts share -1, asking for -1
// returns the first of them.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls)
        if (control.id == id) return &control;
    return nullptr;
}

// A fixed text: a control without an id showing `caption`.
const ControlTemplate* FindCaption(const DialogTemplate& dialog, std::string_view caption) {
    // Only unnamed controls with a caption are considered, and captions are compared by content.
    for (const ControlTemplate& control : dialog.controls)
        if (control.id == -1 && control.caption && caption == control.caption) return &control;
    return nullptr;
}

// The three alignments of a static text.
bool IsStaticText(ControlKind kind) {
    return kind == ControlKind::StaticLeft || kind == ControlKind::StaticRight ||
           kind == ControlKind::StaticCenter;
}

// A "button" may be the default one; a "static" may be aligned either way.
bool KindMatches(ControlKind want, ControlKind got) {
    // Every other kind must match exactly, so a row that asks for DefPushButton accepts only the
    // default button.
    if (want == ControlKind::PushButton) return got == want || got == ControlKind::DefPushButton;
    if (want == ControlKind::StaticLeft) return IsStaticText(got);
    return got == want;
}

// In kGraphFrameRows `dialog` is 0, because those rows are checked against each graph dialog in
// turn.
struct ControlRow {
    int dialog;
    int id;
    ControlKind kind;
    // A null caption means the caption is not checked.
    const char* caption;  // nullptr: none given, or filled at run time
    // A mask: every bit given must be set, other bits may be set too, and 0 requires nothing.
    uint32_t style;       // bits that must be set
};

using K = ControlKind;
// Short alias that keeps the rows narrow.
constexpr uint32_t kRO = kStyleReadOnly;

// Controls as the dialogs' descriptions list them. The rows keep plain
// numbers, not the names of the id headers: they pin the values those
// headers give, which the trace output and the window scripts rely on.
constexpr ControlRow kControlRows[] = {
    // About
    {1017, 1, K::PushButton, "OK", 0},
    {1017, 1055, K::StaticLeft, "Korvid Velmora", 0},
    {1017, 1056, K::StaticLeft, "Version 1.0.3", 0},
    {1017, 1060, K::StaticLeft, "Color Profile Editor", 0},
    {1017, 1061, K::StaticLeft, nullptr, 0},
    // First-time message
    {1018, 1, K::PushButton, "OK", 0},
    {1018, 1063, K::CheckBox, "Don't show this message again.", 0},
    {1018, 1062, K::Edit, nullptr, kRO | kStyleMultiLine | kStyleVScroll},
    // Main window
    {1000, 1, K::PushButton, "OK", 0},
    {1000, 2, K::PushButton, "Cancel", 0},
    {1000, 1016, K::GroupBox, "ICC File Info", kStyleHidden},
    {1000, 1024, K::StaticLeft, "File Name:", 0},
    {1000, 1026, K::Edit, nullptr, 0},
    {1000, 1044, K::Edit, nullptr, kRO},
    {1000, 1045, K::Edit, nullptr, kRO},
    {1000, 1046, K::Edit, nullptr, kRO},
    {1000, 1047, K::Edit, nullptr, kRO},
    {1000, 1048, K::StaticLeft, "Device Class:", 0},
    {1000, 1049, K::StaticLeft, "Input Color Mode:", 0},
    {1000, 1050, K::StaticLeft, "Output Color Mode:", 0},
    {1000, 1051, K::StaticLeft, "Date Time:", 0},
    {1000, 1052, K::DropDownList, nullptr, kStyleDisabled},
    {1000, 1053, K::StaticLeft, "Rendering Intent:", 0},
    {1000, 1054, K::CheckBox, "All intents use same data.", kStyleDisabled},
    {1000, 1055, K::StaticLeft, nullptr, 0},
    {1000, 1056, K::StaticLeft, "LUT Points:", 0},
    {1000, 1057, K::Edit, nullptr, kRO | kStyleMultiLine},
    {1000, 1087, K::StaticLeft, nullptr, 0},
    {1000, 1018, K::CheckBox, "Read Only:", 0},
    {1000, 1017, K::CheckBox, "Open Last File", 0},
    {1000, 1041, K::StaticFrame, nullptr, 0},
    {1000, 1038, K::IconButton, "\nMake Gradient", 0},
    {1000, 1077, K::IconButton, "\nUndo", 0},
    {1000, 1076, K::IconButton, "Edit LUT Table", 0},
    {1000, 1037, K::IconButton, "\nGraph LUT Output", 0},
    {1000, 1040, K::IconButton, "\nGraph Output Table", 0},
    {1000, 1039, K::IconButton, "\nGraph Profile Output", 0},
    {1000, 1082, K::RadioButton, "Input", 0},
    {1000, 1083, K::RadioButton, "Output", 0},
    {1000, 1084, K::RadioButton, "Difference", 0},
    {1000, 1085, K::RadioButton, "Proof", 0},
    {1000, 1088, K::StaticLeft, nullptr, 0},
    // Open dialog's list
    {1011, 1029, K::ListViewReport, nullptr, kStyleBorder},
    {1011, 1119, K::GroupBox, nullptr, kStyleHidden},
    // Spot colour numeric editor
    {1007, 1, K::PushButton, "OK", 0},
    {1007, 2, K::PushButton, "Cancel", 0},
    {1007, 1070, K::GroupBox, "Profile Input", 0},
    {1007, 1009, K::StaticFrame, nullptr, 0},
    {1007, 1002, K::Edit, nullptr, kRO},
    {1007, 1003, K::Edit, nullptr, kRO},
    {1007, 1004, K::Edit, nullptr, kRO},
    {1007, 1005, K::Edit, nullptr, kStyleTabStop},
    {1007, 1006, K::Edit, nullptr, kStyleTabStop},
    {1007, 1007, K::Edit, nullptr, kStyleTabStop},
    {1007, 1028, K::VScrollBar, nullptr, 0},
    {1007, 1029, K::VScrollBar, nullptr, 0},
    {1007, 1030, K::VScrollBar, nullptr, 0},
    {1007, 1031, K::VScrollBar, nullptr, 0},
    {1007, 1032, K::VScrollBar, nullptr, 0},
    {1007, 1033, K::VScrollBar, nullptr, 0},
    {1007, 1077, K::IconButton, nullptr, 0},
    {1007, 1075, K::IconButton, nullptr, 0},
    {1007, 1113, K::IconButton, nullptr, 0},
    {1007, 1021, K::Edit, nullptr, kRO},
    {1007, 1022, K::Edit, nullptr, kRO},
    {1007, 1023, K::Edit, nullptr, kRO},
    {1007, 1013, K::Edit, nullptr, kRO},
    {1007, 1014, K::Edit, nullptr, kRO},
    {1007, 1015, K::Edit, nullptr, kRO},
    {1007, 1064, K::PushButton, "-", 0},
    {1007, 1065, K::PushButton, "+", 0},
    {1007, 1066, K::PushButton, "-", 0},
    {1007, 1067, K::PushButton, "+", 0},
    {1007, 1068, K::PushButton, "-", 0},
    {1007, 1069, K::PushButton, "+", 0},
    {1007, 1086, K::CheckBox, "Snap L value to point", 0},
    {1007, 1071, K::PushButton, "-", 0},
    {1007, 1072, K::PushButton, "+", 0},
    {1007, 1017, K::StaticFrame, nullptr, 0},
    {1007, 1018, K::Edit, nullptr, kRO},
    {1007, 1019, K::Edit, nullptr, kRO},
    {1007, 1020, K::Edit, nullptr, kRO},
    {1007, 1059, K::HScrollBar, nullptr, 0},
    {1007, 1060, K::HScrollBar, nullptr, 0},
    {1007, 1061, K::HScrollBar, nullptr, 0},
    {1007, 1010, K::StaticFrame, nullptr, 0},
    {1007, 1008, K::Edit, nullptr, kRO},
    {1007, 1011, K::Edit, nullptr, kRO},
    {1007, 1012, K::Edit, nullptr, kRO},
    {1007, 1016, K::StaticFrame, nullptr, 0},
    {1007, 1024, K::Edit, nullptr, kRO},
    {1007, 1025, K::Edit, nullptr, kRO},
    {1007, 1026, K::Edit, nullptr, kRO},
    // Sample colour
    {1015, 1041, K::SunkenStatic, nullptr, 0},
    {1015, 1042, K::StaticFrame, nullptr, 0},
    {1015, 1002, K::Edit, nullptr, kRO},
    {1015, 1003, K::Edit, nullptr, kRO},
    {1015, 1004, K::Edit, nullptr, kRO},
    {1015, 1005, K::Edit, nullptr, kRO},
    {1015, 1006, K::Edit, nullptr, kRO},
    {1015, 1007, K::Edit, nullptr, kRO},
    {1015, 1013, K::Edit, nullptr, kRO},
    {1015, 1014, K::Edit, nullptr, kRO},
    {1015, 1015, K::Edit, nullptr, kRO},
    {1015, 1071, K::VProgressBar, nullptr, 0},
    {1015, 1072, K::VProgressBar, nullptr, 0},
    {1015, 1073, K::VProgressBar, nullptr, 0},
    {1015, 1080, K::StaticLeft, "Current Layer:(Input)", 0},
    {1015, 1077, K::RadioButton, "Input", kStyleGroup},
    {1015, 1078, K::RadioButton, "Output", kStyleGroup},
    {1015, 1079, K::RadioButton, "Difference", kStyleGroup},
    {1015, 1, K::PushButton, "OK", 0},
    {1015, 2, K::PushButton, "Cancel", 0},
    // Spot colour graph editor, beyond the graph frame
    {1025, 1, K::PushButton, "OK", 0},
    {1025, 2, K::PushButton, "Cancel", 0},
    {1025, 1077, K::IconButton, nullptr, 0},
    {1025, 1075, K::IconButton, nullptr, 0},
    {1025, 1086, K::CheckBox, "Snap L value to point", 0},
    {1025, 1064, K::PushButton, "-", 0},
    {1025, 1065, K::PushButton, "+", 0},
    {1025, 1066, K::PushButton, "-", 0},
    {1025, 1067, K::PushButton, "+", 0},
    {1025, 1070, K::PushButton, "-", 0},
    {1025, 1071, K::PushButton, "+", 0},
    {1025, 1112, K::PushButton, "-", 0},
    {1025, 1115, K::PushButton, "+", 0},
    {1025, 1116, K::PushLikeCheckBox, "R", 0},
    {1025, 1118, K::PushLikeCheckBox, "G", 0},
    {1025, 1119, K::PushLikeCheckBox, "B", 0},
    {1025, 1114, K::GroupBox, "Profile Input", 0},
    // Results viewer
    {1026, 1, K::PushButton, "OK", 0},
    {1026, 1114, K::GroupBox, "Profile Input", 0},
    // Curves editor
    {1027, 1, K::PushButton, "OK", 0},
    {1027, 2, K::PushButton, "Cancel", 0},
    {1027, 1077, K::IconButton, nullptr, 0},
    {1027, 1117, K::IconButton, nullptr, 0},
    {1027, 1120, K::Trackbar, nullptr, 0},
    {1027, 1121, K::StaticLeft, nullptr, 0},
    {1027, 1112, K::PushButton, "-", 0},
    {1027, 1115, K::PushButton, "+", 0},
    {1027, 1116, K::PushLikeCheckBox, "R", 0},
    {1027, 1118, K::PushLikeCheckBox, "G", 0},
    {1027, 1119, K::PushLikeCheckBox, "B", 0},
    {1027, 1114, K::GroupBox, "Curves Input", 0},
};

// The graph frame shared by the three graph dialogs.
constexpr ControlRow kGraphFrameRows[] = {
    {0, 1088, K::StaticFrame, nullptr, kStyleBorder},
    {0, 1093, K::StaticRight, nullptr, 0},
    {0, 1103, K::StaticRight, nullptr, 0},
    {0, 1106, K::StaticCenter, nullptr, 0},
    {0, 1104, K::RadioButton, "Output", kStyleGroup},
    {0, 1105, K::RadioButton, "Difference", kStyleGroup},
    {0, 1090, K::StaticFrame, nullptr, 0},
    {0, 1091, K::StaticFrame, nullptr, 0},
    {0, 1016, K::StaticFrame, nullptr, 0},
    {0, 1092, K::Edit, nullptr, kRO},
    {0, 1010, K::Edit, nullptr, kRO},
    {0, 1014, K::Edit, nullptr, kRO},
    {0, 1008, K::Edit, nullptr, kRO},
    {0, 1011, K::Edit, nullptr, kRO},
    {0, 1012, K::Edit, nullptr, kRO},
    {0, 1020, K::Edit, nullptr, kRO},
    {0, 1021, K::Edit, nullptr, kRO},
    {0, 1022, K::Edit, nullptr, kRO},
    {0, 1113, K::IconButton, nullptr, 0},
    {0, 1114, K::GroupBox, nullptr, 0},
};

// The ASSERT returns only from this helper, so a missing control fails the test while the caller's
// loop goes on to the next row.
void ExpectControl(const DialogTemplate& dialog, const ControlRow& row) {
    // Labels any failure below with the dialog and control numbers.
    SCOPED_TRACE(testing::Message() << "dialog " << dialog.id << " control " << row.id);
    const ControlTemplate* control = FindControl(dialog, row.id);
    ASSERT_NE(control, nullptr);
    // On failure, prints the kind actually found as a number.
    EXPECT_TRUE(KindMatches(row.kind, control->kind)) << int(control->kind);
    if (row.caption) {
        // Compared by content, not by pointer.
        EXPECT_STREQ(control->caption, row.caption);
    }
    // With row style kRO | kStyleMultiLine both bits must be present; an extra kStyleVScroll still
    // passes.
    EXPECT_EQ(control->style & row.style, row.style);
}

// Every row of kControlRows, then every frame row in each of 1025, 1026 and 1027; the 0 in the
// frame rows is never looked up.
TEST(DialogTemplates, ListedControlsHaveTheirKindCaptionAndStyle) {
    for (const ControlRow& row : kControlRows) {
        // An ASSERT in the test body ends the whole test at the first unknown dialog.
        const DialogTemplate* dialog = FindDialogTemplate(row.dialog);
        ASSERT_NE(dialog, nullptr) << row.dialog;
        ExpectControl(*dialog, row);
    }
    for (int id : kGraphDialogIds)
        for (const ControlRow& row : kGraphFrameRows) ExpectControl(*FindDialogTemplate(id), row);
}

// In 1025 and 1026 the Lab fields must take typed values and the LUT point readouts must be
// read-only; the curves editor must have none of the six.
TEST(DialogTemplates, GraphDialogsHaveLabFieldsAndLutPointReadoutsExceptCurves) {
    constexpr int kLab[] = {1005, 1006, 1007}, kLutPoint[] = {1013, 1015, 1017};
    constexpr int kLabAndLutPoint[] = {1005, 1006, 1007, 1013, 1015, 1017};
    for (int dialog : {1025, 1026}) {
        for (int id : kLab) {
            // Requires a tab stop; ExpectControl checks only bits that must be set.
            ExpectControl(*FindDialogTemplate(dialog), {dialog, id, K::Edit, nullptr, kStyleTabStop});
            // The absence of read-only is checked separately by masking.
            EXPECT_EQ(FindControl(*FindDialogTemplate(dialog), id)->style & kRO, 0u) << id;
        }
        for (int id : kLutPoint)
            ExpectControl(*FindDialogTemplate(dialog), {dialog, id, K::Edit, nullptr, kRO});
    }
    // None of the six ids may appear in the curves editor.
    for (int id : kLabAndLutPoint)
        EXPECT_EQ(FindControl(*FindDialogTemplate(1027), id), nullptr) << id;
}

// The results viewer changes nothing, so it must lack Cancel (2), Reset (1077), Adj - and + (1112,
// 1115) and the 1075 button the spot colour editors carry.
TEST(DialogTemplates, ResultsViewerHasNoCancelUndoOrAdj) {
    for (int id : {2, 1077, 1112, 1115, 1075})
        EXPECT_EQ(FindControl(*FindDialogTemplate(1026), id), nullptr) << id;
}

TEST(DialogTemplates, TitlesAreAsQuoted) {
    // A nullptr title means the template must have no caption at all, which is not the same as an
    // empty one.
    const std::pair<int, const char*> titles[] = {
        {1000, "Korvid Velmora"},          {1007, "Spot Colors (LUT Table)"},
        {1011, nullptr},                   {1015, "Sample Color"},
        {1017, "About"},                   {1018, "Dialog"},
        {1025, "Spot Colors (LUT Table)"}, {1026, "Results (All Sections)"},
        {1027, "Curves (Output Table)"},
    };
    for (const auto& [id, title] : titles) {
        const DialogTemplate* dialog = FindDialogTemplate(id);
        ASSERT_NE(dialog, nullptr) << id;
        // The record returned carries the number asked for.
        EXPECT_EQ(dialog->id, id);
        if (title) {
            EXPECT_STREQ(dialog->caption, title) << id;
        } else {
            EXPECT_EQ(dialog->caption, nullptr) << id;
        }
    }
    // The main dialog names menu 1001 as its menu bar.
    EXPECT_EQ(FindDialogTemplate(1000)->menuId, 1001);
}

// Texts the templates show as they stand, on controls nobody addresses.
TEST(DialogTemplates, FixedTextsAreShown) {
    // Each text must sit on an unnamed control, since FindCaption skips controls that have an id.
    const std::pair<int, const char*> texts[] = {
        {1011, "File Names and Descriptions:"},
        {1000, "Spot Colors"}, {1000, "Curves"}, {1000, "Results"},
        {1025, "L (Luminence)"}, {1026, "L (Luminence)"}, {1027, "RGB Input"},
        {1025, "Adj:\nor arrow"}, {1027, "Adj:\nor arrow"}, {1027, "Q ="},
        {1025, "LUT Point"}, {1026, "Profile Output"},
        {1007, "Value:"}, {1007, "Cal Point:"}, {1007, "L Point"},
        {1007, "Output Color"}, {1007, "Difference from Input"},
        {1007, "c"}, {1007, "m"}, {1007, "y"},
        {1007, "Note: Output color includes compensation from input matrix, input table, and "
               "output table."},
        {1015, "Lut Point"},
    };
    // On failure, prints the dialog number and the text that was looked for.
    for (const auto& [id, text] : texts)
        EXPECT_NE(FindCaption(*FindDialogTemplate(id), text), nullptr) << id << ": " << text;
}

TEST(DialogTemplates, RenderingIntentsAreListedInIntentOrder) {
    // The rendering intent list of the main window.
    const ControlTemplate* list = FindControl(*FindDialogTemplate(1000), 1052);
    ASSERT_NE(list, nullptr);
    // A drop-down list's caption holds its entries, one per line.
    EXPECT_STREQ(list->caption,
                 "Perceptual (pictures)\nRelative Colorimetric (logos)\n"
                 "Saturation (graphics)\nAbsolute Colorimetric (strict)");
}

// Label j of the vertical axis has y = 10 + 23j - kTextCy/2 and height kTextCy, so its middle is
// exactly 10 + 23j. That ranges from 10 to 240, the graph's top and bottom, which is why both
// bounds are inclusive.
TEST(DialogTemplates, GraphAreaAndAxisLabelsAreInPlace) {
    constexpr const char* kLLabels[] = {"0",  "10", "20", "30", "40", "50",
                                        "60", "70", "80", "90", "100"};
    constexpr const char* kRgbLabels[] = {"0",   "26",  "51",  "77",  "102", "128",
                                          "153", "179", "204", "230", "255"};
    for (int id : kGraphDialogIds) {
        SCOPED_TRACE(testing::Message() << "dialog " << id);
        const DialogTemplate& dialog = *FindDialogTemplate(id);
        const ControlTemplate& graph = *FindControl(dialog, 1088);
        EXPECT_EQ(graph.cx, 330);
        EXPECT_EQ(graph.cy, 230);
        // Vertical labels from the top down, beside the graph and within its height.
        for (int label = 1093; label <= 1103; ++label) {
            const ControlTemplate& c = *FindControl(dialog, label);
            // Label right edge: 36 - 22 + 18 = 32, left of the graph at 36.
            EXPECT_LE(c.x + c.cx, graph.x) << label;
            if (label > 1093) {
                // Each label must lie lower than the one before it, since the ids run from the top
                // down.
                EXPECT_GT(c.y, FindControl(dialog, label - 1)->y) << label;
            }
            const int middle = c.y + c.cy / 2;
            EXPECT_GE(middle, graph.y) << label;
            EXPECT_LE(middle, graph.y + graph.cy) << label;
        }
        // Horizontal labels under the graph, left to right.
        int lastX = -1;
        // Vertical axis values carry ids, so FindCaption("0") finds only the horizontal label.
        // Horizontal label i sits at x = 26 + 33i, which rises strictly.
        for (const char* text : id == 1027 ? kRgbLabels : kLLabels) {
            const ControlTemplate* c = FindCaption(dialog, text);
            ASSERT_NE(c, nullptr) << text;
            // The labels' top is 10 + 230 + 5 = 245, below the graph's bottom at 240.
            EXPECT_GE(c->y, graph.y + graph.cy) << text;
            EXPECT_GT(c->x, lastX) << text;
            lastX = c->x;
        }
    }
}

// Unnamed controls are skipped, since every fixed text shares -1.
TEST(DialogTemplates, ControlIdsAreUniqueWithinATemplate) {
    for (int id : kDialogIds) {
        std::set<int> seen;
        for (const ControlTemplate& control : FindDialogTemplate(id)->controls) {
            if (control.id == -1) continue;
            // insert(...).second is false when the id was already seen.
            EXPECT_TRUE(seen.insert(control.id).second) << "dialog " << id << " repeats " << control.id;
        }
    }
}

// Inclusive: inner edges may coincide with outer ones.
bool Inside(const ControlTemplate& inner, const ControlTemplate& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// Strict: boxes that only share an edge, such as one ending at x 50 and one starting at 50, do not
// overlap.
bool Overlap(const ControlTemplate& a, const ControlTemplate& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// Every control must have a positive size and lie within 0..cx by 0..cy of its dialog.
TEST(DialogTemplates, ControlsLieInsideTheClientArea) {
    for (int id : kDialogIds) {
        const DialogTemplate& dialog = *FindDialogTemplate(id);
        // Only the rectangle matters to Inside; the kind given here is never read.
        const ControlTemplate client{0, K::GroupBox, nullptr, 0, 0, 0, dialog.cx, dialog.cy};
        for (const ControlTemplate& control : dialog.controls) {
            SCOPED_TRACE(testing::Message() << "dialog " << id << " control " << control.id
                                            << " " << (control.caption ? control.caption : ""));
            // Width must be positive.
            EXPECT_GT(control.cx, 0);
            EXPECT_GT(control.cy, 0);
            EXPECT_TRUE(Inside(control, client));
        }
    }
}

// Id plus quoted caption, for failure messages.
std::string Name(const ControlTemplate& c) {
    return std::to_string(c.id) + (c.caption ? " \"" + std::string(c.caption) + "\"" : "");
}

// No control covers another; a group box holds a control wholly or not at all.
TEST(DialogTemplates, ControlsDoNotOverlap) {
    // Each pair of controls is compared once, with i < j.
    for (int id : kDialogIds) {
        const auto controls = FindDialogTemplate(id)->controls;
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const ControlTemplate& a = controls[i];
                const ControlTemplate& b = controls[j];
                // Pairs that do not overlap need nothing more.
                if (!Overlap(a, b)) continue;
                // The main window's hint stands in the info panel's place
                // while the panel is hidden.
                if (id == 1000 && (a.id == 1088 || b.id == 1088) &&
                    (a.id == 1016 || b.id == 1016 || a.parentGroup == 1016 || b.parentGroup == 1016))
                    continue;
                // An overlap passes only when one control is a group box that wholly holds the
                // other; two group boxes that partly cover each other fail.
                const bool framed = (a.kind == K::GroupBox && Inside(b, a)) ||
                                    (b.kind == K::GroupBox && Inside(a, b));
                EXPECT_TRUE(framed) << "dialog " << id << ": " << Name(a) << " and " << Name(b);
            }
    }
}

// Exactly the listed ids must have parentGroup 1016 and every other control 0. The loop runs over
// the template's controls, so a listed id with no control passes.
TEST(DialogTemplates, InfoPanelControlsAreChildrenOfItsGroupBox) {
    const DialogTemplate& dialog = *FindDialogTemplate(1000);
    const std::set<int> children = {1024, 1025, 1026, 1048, 1049, 1050, 1051, 1053, 1055,
                                    1056, 1044, 1045, 1046, 1047, 1052, 1057, 1087, 1150, 1058};
    for (const ControlTemplate& control : dialog.controls)
        EXPECT_EQ(control.parentGroup, children.count(control.id) ? 1016 : 0) << control.id;
}

// A nonzero parentGroup must name a group box in the same template that wholly holds the child.
TEST(DialogTemplates, ChildrenLieInsideTheGroupBoxThatShowsThem) {
    for (int id : kDialogIds) {
        const DialogTemplate& dialog = *FindDialogTemplate(id);
        for (const ControlTemplate& control : dialog.controls) {
            if (control.parentGroup == 0) continue;
            // FindControl returns nullptr when parentGroup names no control in this template.
            const ControlTemplate* group = FindControl(dialog, control.parentGroup);
            ASSERT_NE(group, nullptr) << control.id;
            EXPECT_EQ(group->kind, K::GroupBox);
            EXPECT_TRUE(Inside(control, *group)) << control.id;
        }
    }
}

TEST(DialogTemplates, IconButtonsCarryTheirIcons) {
    struct IconRow { int dialog, id, icon; };
    // Graph LUT Output, Graph Output Table and Graph Profile Output share icon 1026.
    constexpr IconRow kIcons[] = {
        {1000, 1077, 1023}, {1000, 1038, 1028}, {1000, 1076, 1027}, {1000, 1037, 1026},
        {1000, 1040, 1026}, {1000, 1039, 1026},
        {1007, 1077, 1023}, {1007, 1075, 1024}, {1007, 1113, 1025},
        {1025, 1077, 1023}, {1025, 1075, 1024}, {1025, 1113, 1025},
        {1026, 1113, 1025},
        {1027, 1077, 1023}, {1027, 1117, 1024}, {1027, 1113, 1025},
    };
    for (const IconRow& row : kIcons) {
        const ControlTemplate* button = FindControl(*FindDialogTemplate(row.dialog), row.id);
        ASSERT_NE(button, nullptr) << row.dialog << "/" << row.id;
        EXPECT_EQ(button->iconId, row.icon) << row.dialog << "/" << row.id;
    }
    // Every icon button in the walked dialogs must point at an image FindImage knows.
    for (int id : kDialogIds)
        for (const ControlTemplate& control : FindDialogTemplate(id)->controls)
            if (control.kind == K::IconButton) {
                EXPECT_NE(FindImage(control.iconId), nullptr) << id << "/" << control.id;
            }
}

// Every item of the menu bar in order; "-" stands for a separator.
TEST(Menu, MainMenuListsItsCommandsInOrder) {
    // The main menu must be found by its number, 1001.
    const MenuTemplate* menu = FindMenu(1001);
    ASSERT_NE(menu, nullptr);
    const std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> want = {
        {"&File", {{57601, "&Open\tCtrl+O"}, {57602, "&Close"}, {0, "-"},
                   {57603, "&Save\tCtrl +S"}, {32778, "Save &As..."}, {32799, "Revert to Saved"}, {0, "-"},
                   {32774, "E&xit"}}},
        {"&Edit", {{57643, "&Undo\tCtrl+Z"}, {57644, "&Redo\tCtrl+Y"}, {0, "-"}, {32784, "Spot Colors (Edit)"},
                   {32789, "Spot Colors (Graph)"}, {0, "-"}, {32792, "Curves (Graph)"}}},
        {"&Tools", {{32788, "&Init Profile"}, {32800, "Copy Table to Other Intents"},
                    {32793, "&Results (Graph)"}, {32801, "&Verify with Measurements\u2026"},
                    {32802, "C&orrect from Measurements\u2026"}, {0, "-"},
                    {32790, "Make &Gradient"}, {0, "-"}, {32798, "Show First Time Messages"}}},
        {"&Help", {{32785, "&About"}}},
    };
    // Checked before indexing so that a short bar stops the test instead of reading past the end.
    ASSERT_EQ(menu->popups.size(), want.size());
    for (size_t p = 0; p < want.size(); ++p) {
        const MenuPopup& popup = menu->popups[p];
        EXPECT_EQ(popup.caption, want[p].first);
        std::vector<std::pair<int, std::string>> got;
        // Separators become {0, "-"} whatever their id and caption.
        for (const MenuItemTemplate& item : popup.items)
            got.emplace_back(item.flags & kMenuSeparator ? std::pair<int, std::string>{0, "-"}
                                                         : std::pair<int, std::string>{
                                                               item.id, item.caption});
        // Items are compared in order, so a moved or renamed item fails.
        EXPECT_EQ(got, want[p].second) << popup.caption;
    }
}

TEST(Accelerators, KeysSendTheirCommands) {
    // The accelerator table shares 1027 with the curves dialog but is searched in its own table.
    const AcceleratorTable* table = FindAccelerators(1027);
    ASSERT_NE(table, nullptr);
    // Ctrl+Y and Ctrl+Shift+Z both send Redo 57644; the arrow keys without modifiers send 32794 to
    // 32797, numbers the menu does not use.
    const std::set<std::tuple<int, int, int>> want = {
        {'O', kModCtrl, 57601}, {'S', kModCtrl, 57603},  {'Z', kModCtrl, 57643},
        {'Y', kModCtrl, 57644}, {'Z', kModCtrl | kModShift, 57644},
        {kKeyLeft, kModNone, 32794}, {kKeyRight, kModNone, 32795},
        {kKeyUp, kModNone, 32796},   {kKeyDown, kModNone, 32797},
    };
    std::set<std::tuple<int, int, int>> got;
    for (const AcceleratorEntry& entry : table->entries)
        got.emplace(entry.key, entry.modifiers, entry.command);
    EXPECT_EQ(got, want);
    // The set would collapse a repeated entry, so the size check also catches duplicates.
    EXPECT_EQ(table->entries.size(), want.size());
}

// '0'..'9' give 0..9 and 'a'..'z' give 10..35, so 'a' is 10 and 'h' is 17; anything else gives -1.
// With 18 palette entries, 'i' and later letters fail the bound check below.
int PaletteIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return 10 + c - 'a';
    return -1;
}

// Each image needs a positive width, one row per unit of height, rows exactly width characters
// long, every character a valid palette index, and at least one opaque pixel.
TEST(Images, RowsMatchTheSizeAndUseThePalette) {
    for (int id : {1013, 1023, 1024, 1025, 1026, 1027, 1028}) {
        SCOPED_TRACE(testing::Message() << "image " << id);
        const ImageResource* image = FindImage(id);
        ASSERT_NE(image, nullptr);
        EXPECT_GT(image->width, 0);
        ASSERT_EQ(image->rows.size(), size_t(image->height));
        int opaque = 0;
        for (const char* row : image->rows) {
            ASSERT_EQ(std::string_view(row).size(), size_t(image->width)) << row;
            for (const char* c = row; *c; ++c) {
                const int index = PaletteIndex(*c);
                ASSERT_GE(index, 0) << row;
                ASSERT_LT(size_t(index), image->palette.size()) << row;
                // The top byte is alpha; palette entry 0 has alpha 0 and counts as transparent.
                if (image->palette[index] >> 24) ++opaque;
            }
        }
        EXPECT_GT(opaque, 0);
    }
}

// The hot spot must be inside the cursor and on a painted pixel. Its (0, 15) lands on row 15's
// leading '1', black 0xFF000000, so alpha is 0xFF.
TEST(Images, PickCursorHotSpotIsOnAPaintedPixel) {
    const ImageResource& cursor = *FindImage(1013);
    ASSERT_GE(cursor.hotX, 0);
    ASSERT_LT(cursor.hotX, cursor.width);
    ASSERT_GE(cursor.hotY, 0);
    ASSERT_LT(cursor.hotY, cursor.height);
    // Rows are indexed by y, and characters within a row by x.
    const int index = PaletteIndex(cursor.rows[cursor.hotY][cursor.hotX]);
    EXPECT_NE(cursor.palette[index] >> 24, 0u);
}

// Each kind is searched only in its own table: 1000 is a dialog, 1001 a menu, and 1017 a dialog
// with no image.
TEST(Resources, UnknownNumbersFindNothing) {
    EXPECT_EQ(FindDialogTemplate(0), nullptr);
    EXPECT_EQ(FindDialogTemplate(1001), nullptr);  // the menu's number, not a dialog
    EXPECT_EQ(FindMenu(1000), nullptr);
    EXPECT_EQ(FindAccelerators(1000), nullptr);
    EXPECT_EQ(FindImage(1000), nullptr);
    EXPECT_EQ(FindImage(1017), nullptr);
}

}  // namespace
