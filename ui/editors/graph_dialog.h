#pragma once
// The frame shared by the graph dialogs (resources/graph_frame.h): the
// graph control with its axis labels, the Output / Difference mode kept
// in the settings, the colour readouts, picking an input with the mouse over
// the graph with the pick cursor, painting, the modified mark in the title,
// and the hand-off to the Sample Color dialog.
//
// How a dialog uses it:
//   - derive from CGraphDialog, giving the template and the title prefix;
//   - in OnInitDialog call InitFrame(), then set up m_graph with the
//     dialog's own colour (InitLutGraph, InitOutTableGraph or
//     InitProfileGraph) and its own controls;
//   - implement the four hooks: PaintReadouts (the readouts without a
//     pick), Pick (a point over the graph), SampleColorStart (the colour
//     the Sample Color dialog starts from) and SampleColorTaken (what the
//     dialog does with the colour picked there); fill the readouts with
//     ShowColourReadouts and, for the L graphs, ShowLabReadouts, and let
//     TypedLab answer the Lab that Enter in the L, a, b fields moves
//     (mapping EditEnter of those fields to OnLabTyped);
//   - end its OnMessage with CGraphDialog::OnMessage, which takes painting,
//     the mouse, the cursor, the mode buttons and the Sample Color button.
#include <string>

#include "profile/lut_tag.h"
#include "hostapi/color_services_info.h"
#include "resources/graph_frame_ids.h"
#include "ui/editors/lut_graph.h"
#include "ui/kit/dialog.h"
#include "ui/kit/messages.h"

struct AppState;
struct SettingsRecord;

class CGraphDialog : public CDialog {
public:
    CGraphDialog(int templateId, const char* titlePrefix, CWnd* parent = nullptr);

    // Set by the caller before the dialog runs.
    SettingsRecord* m_pSettings = nullptr;
    AppState* m_pAppState = nullptr;
    LutTag* m_pLut = nullptr;  // the working lut tag

    bool m_bModified = false;
    bool m_bTracking = false;  // left button pressed (never captured)
    bool m_bSampling = false;  // Sample Color dialog open: no graph painting
    CLutGraph m_graph;
    ColorServicesProc m_colorServices = nullptr;

    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CGraphDialog>> MessageMap();

    void SetModified(bool modified);
    void SetAxisLabels(bool differenceMode);
    // (x, y) in the dialog's client coordinates, edges included.
    bool IsInGraph(int x, int y) const;
    // The graph's axis value under a point of the dialog's client area.
    double GraphValueAt(CPoint point);

    CWnd* GraphWnd() const { return GetDlgItem(kIdGraph); }
    bool DifferenceMode() const;
    // The redraw after every change: background, grid, curves, marker.
    void RedrawGraph();

protected:
    // Modified mark, flags, Sample Color icon, axis labels and mode radios.
    void InitFrame();
    ColorServicesProc HostColorServices() const;

    // Swatches and R, G, B readouts of input, output and their difference.
    void ShowColourReadouts(const double* input, const double* output);
    // The input's L, a, b and its grid position, with a and b shown relative to the grid centre.
    void ShowLabReadouts(const double* lab, const double* lutPoint, int gridMax);

    virtual void PaintReadouts() = 0;
    virtual void Pick(CPoint point) = 0;
    virtual const double* SampleColorStart() = 0;
    virtual void SampleColorTaken(const double* rgb) = 0;
    // The input Lab that the L, a and b fields take typed values into; null
    // for a graph without them.
    virtual double* TypedLab() { return nullptr; }
    // Enter in the L, a or b field: the input moves to the typed value. The
    // dialogs whose template has the fields map it.
    void OnLabTyped(const Message& m);

private:
    static const MessageEntry<CGraphDialog> kMessages[];

    void OnPaint();
    void OnOutput();
    void OnDifference();
    void OnSampleColor();
    void OnLButtonDown(unsigned flags, CPoint point);
    void OnMouseMove(unsigned flags, CPoint point);
    void OnLButtonUp(unsigned flags, CPoint point);
    bool OnSetCursor(CWnd* wnd, int hitTest, int message) override;

    const char* m_titlePrefix;
};

// A readout edit: `value` in `format` ("%3.0f", "%4.0f", "%5.1f").
void SetReadout(CDialog& dialog, int id, const char* format, double value);

// The difference swatch's colour: per channel 2 x input - output, kept in
// 0..255, a colour that exaggerates the change the other way.
void DifferenceColour(double* out, const double* input, const double* output);
