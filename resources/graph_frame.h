#pragma once
// The frame shared by the three graph dialogs: the graph with its axis labels
// and mode buttons, and the readout panel to its right with the output and
// difference groups. Each dialog adds its input group and its own buttons.
#include <array>

#include "resources/control_rows.h"
#include "resources/graph_frame_ids.h"
#include "resources/image_ids.h"

inline constexpr int kGraphX = 36, kGraphY = 10, kGraphCx = 330, kGraphCy = 230;
inline constexpr int kGraphDivisions = 10;

// Readout panel: a swatch column, then three channel columns.
inline constexpr int kPanelX = 376, kPanelCx = 130;
inline constexpr int kPanelSwatchX = kPanelX + 6, kPanelSwatchCx = 34;
inline constexpr int kPanelColumnX = kPanelX + 44, kPanelColumnPitch = 28, kPanelColumnCx = 24;
inline constexpr int kGraphDialogCx = kPanelX + kPanelCx + 8;
inline constexpr int kGraphDialogCy = 282;

// Bottom row of the panel: OK and, where the dialog has one, Cancel.
inline constexpr int kPanelOkX = kPanelX + 22, kPanelCancelX = kPanelX + 76;
inline constexpr int kPanelButtonY = kGraphDialogCy - 20, kPanelButtonCx = 50;
// Row of the dialog's icon buttons (reset, init) above OK and Cancel.
inline constexpr int kPanelIconY = kPanelButtonY - 26, kIconButtonCx = 24, kIconButtonCy = 20;

// The graph, the output-mode texts of the vertical axis (top to bottom) with
// their caption, and the mode buttons, each a group of its own.
constexpr std::array<ControlTemplate, 15> GraphArea() {
    constexpr const char* kValues[] = {"255", "230", "204", "179", "153", "128",
                                       "102", "77",  "51",  "26",  "0"};
    std::array<ControlTemplate, 15> rows{};
    rows[0] = {kIdGraph, ControlKind::StaticFrame, nullptr, kStyleBorder,
               kGraphX, kGraphY, kGraphCx, kGraphCy};
    for (int j = 0; j <= kGraphDivisions; ++j)
        rows[1 + j] = {kIdGraphFirstAxisValue + j, ControlKind::StaticRight, kValues[j], kStyleNone,
                       kGraphX - 22, kGraphY + j * kGraphCy / kGraphDivisions - kTextCy / 2,
                       18, kTextCy};
    // Room for the ten letters of the difference caption.
    rows[12] = {kIdGraphAxisCaption, ControlKind::StaticCenter, "O\nU\nT\nP\nU\nT", kStyleNone,
                4, kGraphY + kGraphCy / 2 - 5 * kTextCy, 8, 10 * kTextCy};
    const int y = kGraphY + kGraphCy + 26;
    rows[13] = {kIdGraphOutputMode, ControlKind::RadioButton, "Output", kStyleGroup | kStyleTabStop,
                kGraphX, y, 40, kCheckCy};
    rows[14] = {kIdGraphDifferenceMode, ControlKind::RadioButton, "Difference", kStyleGroup | kStyleTabStop,
                kGraphX + 44, y, 50, kCheckCy};
    return rows;
}

// Fixed labels under the graph's vertical grid lines and the axis caption.
constexpr std::array<ControlTemplate, 12> HorizontalAxis(std::array<const char*, 11> labels,
                                                         const char* caption) {
    std::array<ControlTemplate, 12> rows{};
    const int y = kGraphY + kGraphCy + 5;  // clear of the lowest vertical label
    for (int i = 0; i <= kGraphDivisions; ++i)
        rows[i] = {-1, ControlKind::StaticCenter, labels[i], kStyleNone,
                   kGraphX + i * kGraphCx / kGraphDivisions - 10, y, 20, kTextCy};
    rows[11] = {-1, ControlKind::StaticCenter, caption, kStyleNone,
                kGraphX + kGraphCx / 2 - 60, y + 10, 120, kTextCy};
    return rows;
}

inline constexpr std::array<const char*, 11> kLAxisLabels = {
    "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
inline constexpr std::array<const char*, 11> kRgbAxisLabels = {
    "0", "26", "51", "77", "102", "128", "153", "179", "204", "230", "255"};

// A row of three channel readouts in the panel's columns.
constexpr std::array<ControlTemplate, 3> PanelReadouts(int y, std::array<int, 3> ids) {
    return ReadoutRow(kPanelColumnX, kPanelColumnPitch, kPanelColumnCx, y, ids);
}

constexpr std::array<ControlTemplate, 3> PanelCaptions(int y, std::array<const char*, 3> texts) {
    return ColumnCaptions(kPanelColumnX, kPanelColumnPitch, kPanelColumnCx, y, texts);
}

// The input group's colour: its group box, the R, G, B captions, the swatch,
// the readouts and the Sample Color button below the swatch.
constexpr auto InputColour(const char* title, int groupCy) {
    const int top = 4;
    return JoinControls(
        std::to_array<ControlTemplate>({
            {kIdGraphInputGroup, ControlKind::GroupBox, title, kStyleNone, kPanelX, top, kPanelCx, groupCy},
        }),
        PanelCaptions(top + 10, {"R", "G", "B"}),
        std::to_array<ControlTemplate>({
            {kIdGraphInputSwatch, ControlKind::StaticFrame, nullptr, kStyleNone,
             kPanelSwatchX, top + 10, kPanelSwatchCx, 22},
            {kIdGraphSample, ControlKind::IconButton, nullptr, kStyleTabStop,
             kPanelSwatchX + 5, top + 36, kIconButtonCx, kIconButtonCy, kIconSample},
        }),
        PanelReadouts(top + 19, {kIdGraphInputRed, kIdGraphInputGreen, kIdGraphInputBlue}));
}

// The output group and below it the difference group, from `y` down.
constexpr auto OutputAndDifference(int y, const char* outputTitle) {
    constexpr int kGroupCy = 38;
    auto group = [](int top, const char* title, int swatchId, std::array<int, 3> ids) {
        return JoinControls(
            std::to_array<ControlTemplate>({
                {-1, ControlKind::GroupBox, title, kStyleNone, kPanelX, top, kPanelCx, kGroupCy},
                {swatchId, ControlKind::StaticFrame, nullptr, kStyleNone,
                 kPanelSwatchX, top + 11, kPanelSwatchCx, 20},
            }),
            PanelReadouts(top + 15, ids));
    };
    return JoinControls(
        group(y, outputTitle, kIdGraphOutputSwatch,
              {kIdGraphOutputRed, kIdGraphOutputGreen, kIdGraphOutputBlue}),
        group(y + kGroupCy + 4, "Difference", kIdGraphDifferenceSwatch,
              {kIdGraphDifferenceRed, kIdGraphDifferenceGreen, kIdGraphDifferenceBlue}));
}

// The input's L, a, b (fields that take a typed value) and its LUT point,
// below the input colour in the input group.
constexpr auto InputLabAndLutPoint() {
    return JoinControls(
        PanelCaptions(38, {"L", "a", "b"}),
        EntryRow(kPanelColumnX, kPanelColumnPitch, kPanelColumnCx, 47, {kIdGraphLabL, kIdGraphLabA, kIdGraphLabB}),
        std::to_array<ControlTemplate>({
            {-1, ControlKind::StaticLeft, "LUT Point", kStyleNone, kPanelSwatchX, 65, 36, kTextCy},
        }),
        PanelReadouts(63, {kIdGraphLutPointL, kIdGraphLutPointA, kIdGraphLutPointB}));
}

// Adj - and + beside their label, and below them the channels they move as
// push-like boxes R, G, B in the columns.
constexpr auto AdjustButtons(int y) {
    constexpr int x = kPanelColumnX, pitch = kPanelColumnPitch, cx = kPanelColumnCx;
    return std::to_array<ControlTemplate>({
        {-1, ControlKind::StaticLeft, "Adj:\nor arrow", kStyleNone, kPanelSwatchX, y, 34, 16},
        {kIdGraphAdjustDown, ControlKind::PushButton, "-", kStyleTabStop | kStyleGroup, x, y, 38, kButtonCy},
        {kIdGraphAdjustUp, ControlKind::PushButton, "+", kStyleTabStop, x + 42, y, 38, kButtonCy},
        {kIdGraphRedBox, ControlKind::PushLikeCheckBox, "R", kStyleTabStop | kStyleGroup,
         x, y + 18, cx, kButtonCy},
        {kIdGraphGreenBox, ControlKind::PushLikeCheckBox, "G", kStyleTabStop, x + pitch, y + 18, cx, kButtonCy},
        {kIdGraphBlueBox, ControlKind::PushLikeCheckBox, "B", kStyleTabStop, x + 2 * pitch, y + 18, cx,
         kButtonCy},
    });
}

// Reset (enabled only while the table is changed), the dialog's init
// button `initId`, then OK and Cancel.
constexpr auto EditorButtons(int initId) {
    return std::to_array<ControlTemplate>({
        {kIdGraphReset, ControlKind::IconButton, nullptr, kStyleTabStop | kStyleGroup | kStyleDisabled,
         kPanelSwatchX, kPanelIconY, kIconButtonCx, kIconButtonCy, kIconUndo},
        {initId, ControlKind::IconButton, nullptr, kStyleTabStop,
         kPanelSwatchX + 28, kPanelIconY, kIconButtonCx, kIconButtonCy, kIconInitTable},
        {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup,
         kPanelOkX, kPanelButtonY, kPanelButtonCx, kButtonCy},
        {2, ControlKind::PushButton, "Cancel", kStyleTabStop,
         kPanelCancelX, kPanelButtonY, kPanelButtonCx, kButtonCy},
    });
}
