// Icons of the main window's and editors' buttons, and the pick cursor, as
// 16 x 16 pixel art over one palette.
#include "resources/image_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr uint32_t kPalette[] = {
    0x00000000,  // 0 transparent
    0xFF000000,  // 1 black
    0xFFFFFFFF,  // 2 white
    0xFF505050,  // 3 dark grey
    0xFF909090,  // 4 grey
    0xFFD0D0D0,  // 5 light grey
    0xFFD82020,  // 6 red
    0xFF18A018,  // 7 green
    0xFF2040E0,  // 8 blue
    0xFF8080C0,  // 9 graph grid
    0xFFA0C8F0,  // a glass
    0xFF1C1C1C,  // b..h grey ramp, dark to light
    0xFF383838,  // c
    0xFF555555,  // d
    0xFF717171,  // e
    0xFF8E8E8E,  // f
    0xFFAAAAAA,  // g
    0xFFC6C6C6,  // h
};

// Undo: an arrow turning back.
constexpr const char* kUndo[] = {
    "0000000000000000",
    "0000000000000000",
    "0000000000000000",
    "0000000000000000",
    "0000000088000000",
    "0000008888880000",
    "0000088000088000",
    "0000880000008800",
    "0888888800000800",
    "0088888000000880",
    "0008880000000880",
    "0000800000000800",
    "0000000000008800",
    "0000000000088000",
    "0000000000000000",
    "0000000000000000",
};

// Init table: output back on the diagonal where it equals the input.
constexpr const char* kInitTable[] = {
    "0000000000000000",
    "0122229222922230",
    "0122229222922330",
    "0122229222923320",
    "0122229222933220",
    "0199999999339990",
    "0122229223322220",
    "0122229233922220",
    "0122229332922220",
    "0199993399999990",
    "0122233222922220",
    "0122339222922220",
    "0123329222922220",
    "0133229222922220",
    "0111111111111110",
    "0000000000000000",
};

// Sample colour: an eyedropper holding a drop of colour.
constexpr const char* kSample[] = {
    "0000000000000000",
    "0000000000001100",
    "0000000000013310",
    "0000000000133310",
    "0000000011333100",
    "0000000011331000",
    "0000000011110000",
    "00000001a1110000",
    "0000001a10000000",
    "000001a100000000",
    "00001a1000000000",
    "0001610000000000",
    "0016100000000000",
    "0161000000000000",
    "0610000000000000",
    "1000000000000000",
};

// Graph: red, green and blue curves over a grid.
constexpr const char* kGraph[] = {
    "0000000000000000",
    "0122229222922260",
    "0122229222926660",
    "0122229222666780",
    "0122229226677820",
    "0199999666778990",
    "0122226627788220",
    "0122266277882220",
    "0122669778822220",
    "0199697798999990",
    "0126677288922220",
    "0126778882922220",
    "0126788222922220",
    "0166889222922220",
    "0111111111111110",
    "0000000000000000",
};

// Table: a grid of colour values under a header row.
constexpr const char* kTable[] = {
    "0000000000000000",
    "0111111111111110",
    "0155555555555510",
    "0155555555555510",
    "0144444444444410",
    "0166647777488810",
    "0166647777488810",
    "0144444444444410",
    "0188846666477710",
    "0188846666477710",
    "0144444444444410",
    "0177748888466610",
    "0177748888466610",
    "0111111111111110",
    "0000000000000000",
    "0000000000000000",
};

// Gradient: a ramp from dark to light.
constexpr const char* kGradient[] = {
    "0000000000000000",
    "0000000000000000",
    "0000000000000000",
    "1111111111111111",
    "1bbccddeeffgghh1",
    "1bbccddeeffgghh1",
    "1bbccddeeffgghh1",
    "1bbccddeeffgghh1",
    "1bbccddeeffgghh1",
    "1bbccddeeffgghh1",
    "1bbccddeeffgghh1",
    "1bbccddeeffgghh1",
    "1111111111111111",
    "0000000000000000",
    "0000000000000000",
    "0000000000000000",
};

// Pick cursor: an eyedropper whose tip, bottom left, is the hot spot.
constexpr const char* kPickCursor[] = {
    "0000000000000000",
    "0000000000001100",
    "0000000000013310",
    "0000000000133310",
    "0000000011333100",
    "0000000011331000",
    "0000000011110000",
    "0000000121110000",
    "0000001210000000",
    "0000012100000000",
    "0000121000000000",
    "0001210000000000",
    "0012100000000000",
    "0121000000000000",
    "0210000000000000",
    "1000000000000000",
};

}  // namespace

constinit const ImageResource kImages[] = {
    {kCursorPick, 16, 16, kPalette, kPickCursor, 0, 15},
    {kIconUndo, 16, 16, kPalette, kUndo},
    {kIconInitTable, 16, 16, kPalette, kInitTable},
    {kIconSample, 16, 16, kPalette, kSample},
    {kIconGraph, 16, 16, kPalette, kGraph},
    {kIconTable, 16, 16, kPalette, kTable},
    {kIconGradient, 16, 16, kPalette, kGradient},
};
constinit const std::span<const ImageResource> kImageTable = kImages;
