#pragma once
// The Sample Color dialog: the host's image as input, output through the
// working lut tag or their difference, and a colour
// picked from it with the mouse, shown as R, G, B, as L, a, b, as a nominal
// CLUT grid position and on three level meters.
//
// The caller sets m_pAppState and m_pickedRGB (its current input colour),
// runs the dialog and on OK reads m_pickedRGB; OK without a pick returns the
// colour it was given. The dialog changes no table and no setting.
#include "profile/lut_tag.h"
#include "ui/kit/dialog.h"
#include "ui/kit/messages.h"

struct AppState;

class CSampleColorDlg : public CDialog {
public:
    explicit CSampleColorDlg(CWnd* parent = nullptr);

    int32_t m_nLayer = 0;  // PreviewLayer: 0 Input, 1 Output, 2 Difference
    double m_pickedRGB[3] = {};
    LabColor m_pickedLab = {};
    AppState* m_pAppState = nullptr;
    double m_halfGrid = 0.0;
    double m_gridMax = 0.0;
    bool m_bTracking = false;

    bool OnInitDialog() override;
    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CSampleColorDlg>> MessageMap();

    void UpdateReadouts();
    // (x, y) in the dialog's client coordinates lies on a pixel of the image
    // the preview drew.
    bool IsInImage(int x, int y) const;

private:
    static const MessageEntry<CSampleColorDlg> kMessages[];

    void OnPaint();
    void OnInput();
    void OnOutput();
    void OnDifference();
    void ShowLayer(int32_t layer);
    void Sample(CPoint point);
    void OnLButtonDown(unsigned flags, CPoint point);
    void OnMouseMove(unsigned flags, CPoint point);
    void OnLButtonUp(unsigned flags, CPoint point);
    bool OnSetCursor(CWnd* wnd, int hitTest, int message) override;
    // The image's top-left pixel in the dialog's client coordinates.
    CPoint ImageOrigin() const;

};
