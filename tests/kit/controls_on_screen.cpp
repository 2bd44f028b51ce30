// Every control kind, a menu bar and a painted canvas on screen, for the
// window test: Ctrl+O reaches the dialog through the accelerators and answers
// with a message box; the Next button throws, which must end the run with the
// error and leave wxWidgets able to run the dialog again, closed by Escape.
// Prints the dialog's log.
#include <cstdio>

#include "hostapi/error.h"
#include "tests/kit/recording_dialog.h"
#include "ui/kit/app.h"
#include "ui/kit/controls.h"
#include "ui/kit/device_context.h"
#include "ui/kit/message_box.h"
#include "ui/kit/wx/wx_backend.h"

using namespace kit_test;

namespace {

// Key presses are offered to the accelerator table before normal dispatch; a true result means the
// key became a command and is not passed on, while every other kind of message goes through
// untouched.
class TourApp : public CWinApp {
public:
    bool PreTranslateMessage(Message& m) override {
        return m.kind == KeyDown && TranslateAccelerator(GetActiveWindow(), &kAccelerators, m);
    }
};

// Runs from onInit, once the controls exist, and gives each one a visible state: six list rows
// with row 2 selected, the second combo entry, the bar at 30 of 0..100, the slider at 12 of 0..30,
// the progress bar at 60 of 100, the check box set, radio B chosen and Undo grayed.
void Fill(RecordingDlg& d) {
    auto& list = *static_cast<CListCtrl*>(d.GetDlgItem(kList));
    list.InsertColumn(0, "File Name", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "Description", LVCFMT_LEFT, 160);
    for (int i = 0; i < 6; ++i) {
        list.InsertItem(i, "Printer" + std::to_string(i) + ".icm");
        list.SetItemText(i, 1, "Test printer " + std::to_string(i));
    }
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    static_cast<CComboBox*>(d.GetDlgItem(kCombo))->SetCurSel(1);
    static_cast<CScrollBar*>(d.GetDlgItem(kVBar))->SetScrollRange(0, 100);
    static_cast<CScrollBar*>(d.GetDlgItem(kVBar))->SetScrollPos(30);
    static_cast<CSliderCtrl*>(d.GetDlgItem(kSlider))->SetRange(0, 30);
    static_cast<CSliderCtrl*>(d.GetDlgItem(kSlider))->SetPos(12);
    static_cast<CProgressCtrl*>(d.GetDlgItem(kProgress))->SetRange(0, 100);
    static_cast<CProgressCtrl*>(d.GetDlgItem(kProgress))->SetPos(60);
    d.CheckDlgButton(kCheck, BST_CHECKED);
    d.CheckRadioButton(kRadioA, kRadioC, kRadioB);
    d.GetMenu()->EnableMenuItem(kMenuUndo, MF_GRAYED);
}

// Runs from onPaint and paints into the canvas control, not the dialog, so every coordinate here
// is in the canvas's client area.
void PaintCanvas(RecordingDlg& d) {
    CWnd* canvas = d.GetDlgItem(kCanvas);
    CPaintDC dc(canvas);
    CRect r;
    canvas->GetClientRect(&r);
    CBrush face;
    face.CreateSysColorBrush(COLOR_BTNFACE);
    dc.FillRect(r, &face);
    CPen grid(PS_SOLID, 1, RGB(128, 128, 192)), dotted(PS_DOT, 1, RGB(0, 0, 0)),
        red(PS_SOLID, 1, RGB(255, 0, 0));
    // The first pen is kept so it can be selected back before the paint context ends.
    CPen* old = dc.SelectObject(&grid);
    // Eleven lines, both edges included: a width of 150 puts them at x = 0, 15, ..., 150.
    for (int i = 0; i <= 10; ++i) {
        dc.MoveTo(i * r.Width() / 10, 0);
        dc.LineTo(i * r.Width() / 10, r.Height());
    }
    dc.SelectObject(&dotted);
    dc.MoveTo(0, r.Height());
    dc.LineTo(r.Width(), 0);
    dc.SelectObject(&red);
    CPoint curve[32];
    // A parabola from the bottom left (i = 0, y = height) to the top right (i = 31, y = 0);
    // multiplying before dividing keeps the integer steps from collapsing to zero.
    for (int i = 0; i < 32; ++i) curve[i] = {i * r.Width() / 31, r.Height() - (i * i * r.Height()) / (31 * 31)};
    dc.Polyline(curve, 32);
    dc.SelectObject(old);
    // A one-pixel column down the middle, inverted over whatever is already painted there.
    dc.InvertRect({r.Width() / 2, 0, r.Width() / 2 + 1, r.Height()});
    // Without a transparent background the text would paint over the grid.
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(4, 2, "Cairo");
}

}  // namespace

int main() {
    // Exit code 2 means no display, kept apart from 1, which means the dialog failed.
    if (!SelectBackend("wx")) {
        std::fprintf(stderr, "controls_on_screen: no display\n");
        return 2;
    }
    TourApp app;
    const DialogTemplate tour{9004, "Kit Tour", 260, 300, kControls, kMenu.id};
    RecordingDlg dialog(tour);
    dialog.onInit = [&] { Fill(dialog); };
    dialog.onPaint = [&] { PaintCanvas(dialog); };
    dialog.onCommand = [&](int id) {
        if (id == kMenuOpen) dialog.MessageBox("Open chosen.", "Open", MB_OK | MB_ICONINFORMATION);
    };
    // The first run must end with this error thrown out of DoModal and printed by the catch below.
    dialog.onNext = [] { throw Error("Tour: failed"); };
    try {
        dialog.DoModal();
        std::printf("no error\n");
    } catch (const Error& error) {
        std::printf("error %s\n", error.what());
    }
    // Without this the second run would throw again; a normal end here shows that the failed run
    // left the dialog usable.
    dialog.onNext = nullptr;
    try {
        const int result = dialog.DoModal();
        // The log is printed only when the run ends normally.
        for (const std::string& line : dialog.log) std::printf("%s\n", line.c_str());
        std::printf("result %d\n", result);
    } catch (const Error& error) {
        std::fprintf(stderr, "controls_on_screen: %s\n", error.what());
        return 1;
    }
    return 0;
}
