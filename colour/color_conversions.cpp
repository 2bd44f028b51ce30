/*
 * Moves colours between the engine's doubles and the host's four 16-bit components, and runs
 * conversions through the host's colour services. A table indexed by the host's space number says,
 * for each of the four slots and each direction, how a double and a component relate, and how many
 * components a plain copy moves. LayoutOf throws for a number outside the table. Each conversion
 * builds a fresh record, fills its components from the source colour, calls the host, and reads
 * the result back only when the call returns zero and an output is given.
 */
#include "colour/color_conversions.h"

#include <iterator>

#include "colour/table_units.h"
#include "hostapi/error.h"

namespace {

// How one double and one component relate, per slot of a space.
enum class Slot : uint8_t {
    Keep,    // not touched
    Zero,    // set to zero
    Value,   // the value as is
    // Example: S of 50 percent gives 50 * 2.55 = 127.5, truncated to 127.
    Scaled,  // double in percent (or L 0..100), component 0..255
    // Example: -128 gives 0, 127 gives 255, and -0.5 gives 127.5, truncated to 127.
    Offset,  // double -128..127, component 0..255
};

struct SpaceLayout {
    uint8_t copied;      // components CSCopyColor moves
    Slot toComponent[4];
    Slot toDouble[4];
};

using enum Slot;
constexpr SpaceLayout kSpaces[] = {
    /* RGB  */ {3, {Value, Value, Value, Keep}, {Value, Value, Value, Keep}},
    /* HSB  */ {3, {Value, Scaled, Scaled, Zero}, {Value, Scaled, Scaled, Keep}},
    /* CMYK */ {4, {Value, Value, Value, Value}, {Value, Value, Value, Value}},
    /* Lab  */ {3, {Scaled, Offset, Offset, Zero}, {Scaled, Offset, Offset, Keep}},
    /* Gray */ {1, {Value, Zero, Zero, Zero}, {Value, Zero, Zero, Keep}},
    /* HSL  */ {3, {Value, Scaled, Scaled, Zero}, {Value, Scaled, Scaled, Keep}},
    /* XYZ  */ {3, {Value, Value, Value, Keep}, {Value, Value, Value, Keep}},
};

const SpaceLayout& LayoutOf(int16_t space) {
    if (space < 0 || space >= static_cast<int16_t>(std::size(kSpaces)))
        throw Error("CSCopyColor: Invalid or unsupported color space.");
    return kSpaces[space];
}

// Truncation toward zero into a 16-bit component, keeping the low 16 bits
// of the 32-bit whole number; values with no 32-bit whole number (NaN,
// infinities, huge numbers) give 0.
int16_t ToComponent(double v) {
    // The negated test also sends NaN to 0, since every comparison with NaN is false.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    // Example: 70000.9 truncates to 70000, whose low 16 bits give 4464.
    return static_cast<int16_t>(static_cast<int32_t>(v));
}

ColorServicesInfo FreshRecord(int16_t sourceSpace, int16_t resultSpace) {
    ColorServicesInfo info{};
    info.infoSize = sizeof(ColorServicesInfo);
    info.selector = kColorServicesConvert;
    info.sourceSpace = sourceSpace;
    info.resultSpace = resultSpace;
    return info;
}

}  // namespace

void CSSetColor(ColorComponents components, int16_t space, const double* color) {
    const SpaceLayout& layout = LayoutOf(space);
    for (int i = 0; i < 4; ++i) {
        switch (layout.toComponent[i]) {
            case Keep: break;
            case Zero: components[i] = 0; break;
            case Value: components[i] = ToComponent(color[i]); break;
            case Scaled: components[i] = ToComponent(color[i] * 2.55); break;
            case Offset: components[i] = ToComponent(color[i] + 128); break;
        }
    }
}

void CSGetColor(double* color, int16_t space, const ColorComponents components) {
    const SpaceLayout& layout = LayoutOf(space);
    for (int i = 0; i < 4; ++i) {
        switch (layout.toDouble[i]) {
            case Keep: break;
            case Zero: color[i] = 0; break;
            case Value: color[i] = components[i]; break;
            case Scaled: color[i] = components[i] * kTableToLightness; break;
            case Offset: color[i] = components[i] - 128; break;
        }
    }
}

void CSCopyColor(ColorComponents destination, int16_t space, const ColorComponents source) {
    const SpaceLayout& layout = LayoutOf(space);
    // Copies only the space's components: four for CMYK, one for Gray, three for the rest. Higher
    // slots of the destination keep what they held.
    for (int i = 0; i < layout.copied; ++i) destination[i] = source[i];
}

void CSConvertColor(ColorServicesProc colorServices, int16_t resultSpace, double* out,
                    int16_t sourceSpace, const double* in) {
    if (!colorServices) return;
    ColorServicesInfo info = FreshRecord(sourceSpace, -1);
    // The input is copied into the record before the call, so `out` may be the same array as `in`.
    CSSetColor(info.colorComponents, sourceSpace, in);
    info.resultSpace = resultSpace;
    if (colorServices(&info) == 0 && out) CSGetColor(out, resultSpace, info.colorComponents);
}

void CSConvertComponents(ColorServicesProc colorServices, int16_t resultSpace,
                         ColorComponents out, int16_t sourceSpace, const ColorComponents in) {
    if (!colorServices) return;
    ColorServicesInfo info = FreshRecord(sourceSpace, -1);
    CSCopyColor(info.colorComponents, sourceSpace, in);
    info.resultSpace = resultSpace;
    // The copy follows the result space's count. A Gray result writes only out[0] and leaves the
    // other three components untouched.
    if (colorServices(&info) == 0 && out) CSCopyColor(out, resultSpace, info.colorComponents);
}

void LabToRGB(double* out, const double* in, ColorServicesProc cs) {
    CSConvertColor(cs, kSpaceRGB, out, kSpaceLab, in);
}
void RGBToLab(double* out, const double* in, ColorServicesProc cs) {
    CSConvertColor(cs, kSpaceLab, out, kSpaceRGB, in);
}
void LabToCMYK(double* out, const double* in, ColorServicesProc cs) {
    CSConvertColor(cs, kSpaceCMYK, out, kSpaceLab, in);
}
void CMYKToLab(double* out, const double* in, ColorServicesProc cs) {
    CSConvertColor(cs, kSpaceLab, out, kSpaceCMYK, in);
}
void RGBToCMYK(double* out, const double* in, ColorServicesProc cs) {
    CSConvertColor(cs, kSpaceCMYK, out, kSpaceRGB, in);
}
void GrayToLab(double* out, const double* in, ColorServicesProc cs) {
    CSConvertColor(cs, kSpaceLab, out, kSpaceGray, in);
}
void RGBToGray(double* out, const double* in, ColorServicesProc cs) {
    CSConvertColor(cs, kSpaceGray, out, kSpaceRGB, in);
}
