#pragma once
// Painting into a window's pixels with pens and brushes. Lines, frames and
// fills follow the usual pixel rules: a line leaves out its end point, a
// rectangle covers left..right-1 by top..bottom-1. Text goes through Cairo.
#include <cstdint>
#include <string_view>

#include "ui/kit/colors.h"
#include "ui/kit/geometry.h"

class CWnd;
class PixelSurface;

enum PenStyle : int { PS_SOLID = 0, PS_DOT = 2, PS_NULL = 5 };
enum BackgroundMode : int { TRANSPARENT = 1, OPAQUE = 2 };
enum StockObject : int { WHITE_BRUSH = 0, NULL_BRUSH = 5, BLACK_PEN = 7, NULL_PEN = 8 };
enum DrawTextFormat : unsigned {
    DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_SINGLELINE = 0x20,
};

class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    bool CreatePen(int style, int width, COLORREF color);
    bool DeleteObject() { return true; }
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = RGB(0, 0, 0);
};

class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    bool CreateSolidBrush(COLORREF color);
    bool CreateSysColorBrush(int index);
    bool DeleteObject() { return true; }
    COLORREF m_color = RGB(255, 255, 255);
    bool m_hollow = false;
};

// A device context on one window's client pixels. Pens and brushes stay owned
// by the caller; SelectObject answers the one selected before.
class CDC {
public:
    explicit CDC(CWnd* wnd);
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    CWnd* Window() const { return m_wnd; }

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    void SelectStockObject(int object);
    int SetBkMode(int mode);
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    bool Polyline(const CPoint* points, int count);

    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    void FillRect(const CRect& rect, const CBrush* brush);
    void FillSolidRect(const CRect& rect, COLORREF color);
    void InvertRect(const CRect& rect);

    bool TextOut(int x, int y, std::string_view text);
    // Lines split at '\n'; answers the height of the text drawn.
    int DrawText(std::string_view text, CRect* rect, unsigned format);
    CSize GetTextExtent(std::string_view text);

    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y);
    // Copies 0x00RRGGBB / 0xAARRGGBB pixels to (x, y); `stride` in pixels.
    void DrawPixels(int x, int y, int width, int height, const uint32_t* pixels, int stride);

private:
    PixelSurface& Surface();
    void Plot(int x, int y, COLORREF color);
    void PenPixel(int x, int y);
    void Line(int x0, int y0, int x1, int y1);
    void Fill(const CRect& rect, COLORREF color);

    CWnd* m_wnd;
    PixelSurface* m_surface = nullptr;
    CPen* m_pen;
    CBrush* m_brush;
    CPoint m_current{};
    int m_dotPhase = 0;  // position along a dotted line, carried across joined segments
    int m_bkMode = OPAQUE;
    COLORREF m_bkColor = RGB(255, 255, 255);
    COLORREF m_textColor = RGB(0, 0, 0);
};

// Painting in answer to a paint message, or after invalidating: validates the
// window (erasing it first when that was asked) and shows the result at the end.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
};

// Painting at any time; the result is shown at the end.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd) : CDC(wnd) {}
    ~CClientDC() override;
};
