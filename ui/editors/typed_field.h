#pragma once
// A field of an editor that shows a value and takes a typed one on Enter.
#include "colour/colour_ranges.h"
#include "ui/kit/dialog.h"

// Takes the number typed into field `id` as `value`, kept within `range`,
// with the default beep when it lay outside. Text that is no number beeps,
// leaves `value` as it was and shows it again in `format`; false then.
bool TakeTypedValue(CDialog& dialog, int id, ValueRange range, const char* format, double& value);
