#pragma once
// Builders for template rows that several dialogs repeat: read-only readouts
// and typing fields in channel columns, column captions, the rows of the
// measurement dialogs, and joining parts into one table.
#include <algorithm>
#include <array>
#include <cstddef>

#include "ui/kit/dialog_template.h"

// Standard heights in dialog units.
inline constexpr int kTextCy = 8;
inline constexpr int kEditCy = 12;
inline constexpr int kButtonCy = 14;
inline constexpr int kCheckCy = 10;

template <std::size_t... N>
constexpr std::array<ControlTemplate, (N + ...)> JoinControls(
    const std::array<ControlTemplate, N>&... parts) {
    std::array<ControlTemplate, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

// Three read-only numeric readouts side by side, one per channel.
constexpr std::array<ControlTemplate, 3> ReadoutRow(int x, int pitch, int cx, int y,
                                                    std::array<int, 3> ids) {
    std::array<ControlTemplate, 3> row{};
    for (int i = 0; i < 3; ++i)
        row[i] = {ids[i], ControlKind::Edit, nullptr, kStyleReadOnly, x + i * pitch, y, cx, kEditCy};
    return row;
}

// Three fields side by side that show a value and take a typed one.
constexpr std::array<ControlTemplate, 3> EntryRow(int x, int pitch, int cx, int y, std::array<int, 3> ids) {
    std::array<ControlTemplate, 3> row{};
    for (int i = 0; i < 3; ++i)
        row[i] = {ids[i], ControlKind::Edit, nullptr, kStyleTabStop, x + i * pitch, y, cx, kEditCy};
    return row;
}

// Centred captions above the columns of a ReadoutRow.
constexpr std::array<ControlTemplate, 3> ColumnCaptions(int x, int pitch, int cx, int y,
                                                        std::array<const char*, 3> texts) {
    std::array<ControlTemplate, 3> row{};
    for (int i = 0; i < 3; ++i)
        row[i] = {-1, ControlKind::StaticCenter, texts[i], kStyleNone, x + i * pitch, y, cx, kTextCy};
    return row;
}

// The measurement dialogs' shared layout: a row naming a chosen file (a
// label, the path read-only, a button that opens the chooser) across a
// dialog `dialogCx` wide, and the report field beneath the rows, with its
// figures in columns.
inline constexpr int kFileLabelCx = 56, kChooseFileCx = 62;

constexpr std::array<ControlTemplate, 3> ChosenFileRow(int dialogCx, int y, const char* label, int pathId,
                                                       int buttonId, const char* button) {
    const int buttonX = dialogCx - 7 - kChooseFileCx, pathX = 7 + kFileLabelCx + 2;
    return std::to_array<ControlTemplate>({
        {-1, ControlKind::StaticLeft, label, kStyleNone, 7, y + 2, kFileLabelCx, kTextCy},
        {pathId, ControlKind::Edit, nullptr, kStyleReadOnly, pathX, y, buttonX - 4 - pathX, kEditCy},
        {buttonId, ControlKind::PushButton, button, kStyleTabStop | kStyleGroup, buttonX, y - 1, kChooseFileCx,
         kButtonCy},
    });
}

constexpr ControlTemplate ReportField(int dialogCx, int dialogCy, int y, int id) {
    return {id, ControlKind::Edit, nullptr,
            kStyleReadOnly | kStyleMultiLine | kStyleVScroll | kStyleFixedFont | kStyleTabStop,
            7, y, dialogCx - 14, dialogCy - 28 - y};
}
