/*
 * Puts a resource icon on a dialog button and skips any control that is not a button.
 */
#include "ui/editors/editor_controls.h"

#include "ui/kit/controls.h"
#include "ui/kit/images.h"

void SetButtonIcon(CDialog& dialog, int id, int icon) {
    if (auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id))) button->SetIcon(LoadIcon(icon));
}
