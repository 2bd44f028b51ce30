// Sample colour: the host's image on the left with its layer, the picked
// colour's readouts and level meters on the right.
#include "resources/control_rows.h"
#include "resources/dialog_1015_sample_colour_ids.h"
#include "resources/resource_tables.h"

namespace {

// The image spans x 7 to 207 and y 7 to 167.
constexpr int kImageX = 7, kImageY = 7, kImageCx = 200, kImageCy = 160;
// 7 + 160 + 16 = 183, which leaves room for the layer label at y 171 between the image and the
// radio buttons.
constexpr int kLayerY = kImageY + kImageCy + 16;
// kPanelX is 7 + 200 + 8 = 215, so the three columns start at 215, 243 and 271, each 24 wide.
constexpr int kPanelX = kImageX + kImageCx + 8, kPitch = 28, kColumnCx = 24;
// 215 + 2 * 28 + 24 + 7 = 302 gives the same seven-unit right margin. The buttons at y 181, 14
// tall, end 7 units above the 202 height.
constexpr int kDialogCx = kPanelX + 2 * kPitch + kColumnCx + 7, kDialogCy = 202;

// Level meters of L, a + 128 and b + 128 under the Lab columns.
constexpr int kMeterY = 106, kMeterCx = 10, kMeterCy = 54;
// Each column adds a meter followed by its caption, filling entries 2i and 2i + 1. Each meter is
// centred (24 - 10) / 2 = 7 units into its column and spans y 106 to 160, and its caption sits at
// 162.
constexpr std::array<ControlTemplate, 6> LevelMeters() {
    constexpr const char* kCaptions[] = {"L", "a", "b"};
    std::array<ControlTemplate, 6> rows{};
    for (int i = 0; i < 3; ++i) {
        const int x = kPanelX + i * kPitch;
        // Adding the column to the L meter's id requires the three meter ids to stay consecutive.
        rows[2 * i] = {kIdSampleLMeter + i, ControlKind::VProgressBar, nullptr, kStyleNone,
                       x + (kColumnCx - kMeterCx) / 2, kMeterY, kMeterCx, kMeterCy};
        rows[2 * i + 1] = {-1, ControlKind::StaticCenter, kCaptions[i], kStyleNone,
                           x, kMeterY + kMeterCy + 2, kColumnCx, kTextCy};
    }
    return rows;
}

// The swatch is 2 * 28 + 24 = 80 wide, spanning all three columns. The readout rows fall at 41, 65
// and 89, each under its caption.
constexpr auto kControls = JoinControls(
    std::to_array<ControlTemplate>({
        {kIdSampleImage, ControlKind::SunkenStatic, nullptr, kStyleNone, kImageX, kImageY, kImageCx, kImageCy},
        {kIdSampleLayerLabel, ControlKind::StaticLeft, "Current Layer:(Input)", kStyleNone,
         kImageX, kImageY + kImageCy + 4, 120, kTextCy},
        {kIdSampleInput, ControlKind::RadioButton, "Input", kStyleTabStop | kStyleGroup,
         kImageX, kLayerY, 40, kCheckCy},
        {kIdSampleOutput, ControlKind::RadioButton, "Output", kStyleTabStop | kStyleGroup,
         kImageX + 44, kLayerY, 40, kCheckCy},
        {kIdSampleDifference, ControlKind::RadioButton, "Difference", kStyleTabStop | kStyleGroup,
         kImageX + 88, kLayerY, 52, kCheckCy},
        {kIdSampleSwatch, ControlKind::StaticFrame, nullptr, kStyleNone,
         kPanelX, kImageY, 2 * kPitch + kColumnCx, 20},
    }),
    ColumnCaptions(kPanelX, kPitch, kColumnCx, 32, {"R", "G", "B"}),
    ReadoutRow(kPanelX, kPitch, kColumnCx, 41, {kIdSampleRed, kIdSampleGreen, kIdSampleBlue}),
    ColumnCaptions(kPanelX, kPitch, kColumnCx, 56, {"L", "a", "b"}),
    ReadoutRow(kPanelX, kPitch, kColumnCx, 65, {kIdSampleLabL, kIdSampleLabA, kIdSampleLabB}),
    std::to_array<ControlTemplate>({
        {-1, ControlKind::StaticLeft, "Lut Point", kStyleNone, kPanelX, 80, 60, kTextCy},
    }),
    ReadoutRow(kPanelX, kPitch, kColumnCx, 89, {kIdSampleLutPointL, kIdSampleLutPointA, kIdSampleLutPointB}),
    LevelMeters(),
    std::to_array<ControlTemplate>({
        {1, ControlKind::DefPushButton, "OK", kStyleTabStop | kStyleGroup,
         kPanelX - 4, kLayerY - 2, 40, kButtonCy},
        {2, ControlKind::PushButton, "Cancel", kStyleTabStop,
         kPanelX + 40, kLayerY - 2, 40, kButtonCy},
    }));

}  // namespace

constinit const DialogTemplate kSampleColourDialog{kSampleColourTemplate, "Sample Color", kDialogCx, kDialogCy,
                                                   kControls};
