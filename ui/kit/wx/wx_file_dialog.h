#pragma once
// The open and save dialogs as the platform's native file chooser, with the
// child template's controls in its extra panel (on GTK below the file list).
class CFileDialog;

int RunWxFileDialog(CFileDialog& dialog);
