/*
 * Runs a modal open dialog limited to existing files and filtered to .ti1, .ti2 and .ti3, with an
 * all-files choice, and changes `path` only on OK.
 */
#include "ui/editors/measurement_choice.h"

#include "ui/kit/file_dialog.h"

bool ChooseMeasurementFile(const char* title, const char* defaultExt, std::string& path) {
    CFileDialog dialog(true, defaultExt, path.empty() ? nullptr : path.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Charts and measurements (*.ti1;*.ti2;*.ti3)|*.ti1;*.ti2;*.ti3|All files (*)|*||");
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}
