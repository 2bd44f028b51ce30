/*
 * Reads the field through ReadTypedValue and beeps for text that is no number or a value clamped
 * into range; a clamped value is still taken, while unreadable text restores the old value in the
 * field.
 */
#include "ui/editors/typed_field.h"

#include <optional>

#include "colour/typed_value.h"
#include "ui/editors/graph_dialog.h"
#include "ui/kit/message_box.h"

bool TakeTypedValue(CDialog& dialog, int id, ValueRange range, const char* format, double& value) {
    const std::optional<TypedValue> typed = ReadTypedValue(dialog.GetDlgItemText(id), range);
    if (!typed || typed->clamped) MessageBeep(MB_OK);
    if (!typed) {
        SetReadout(dialog, id, format, value);
        return false;
    }
    value = typed->value;
    return true;
}
