/*
 * Draws into a window's PixelSurface on behalf of a CDC. Lines are plotted pixel by pixel with
 * Bresenham and a square pen, while rectangles and fills write whole rows straight into the
 * surface after clipping to it. Each direct write is bracketed by BeginDirect and EndDirect. Text
 * goes through a fresh Cairo context per call with one fixed font, and is flushed before and after
 * direct writes. Selected pens and brushes stay the caller's, and a null selection falls back to
 * the shared black pen or white brush.
 */
#include "ui/kit/device_context.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/pixel_surface.h"
#include "ui/kit/wnd.h"

namespace {

CPen g_blackPen;
// The stock NULL_PEN: lines and rectangle frames skip any pen of style PS_NULL.
CPen g_nullPen(PS_NULL, 1, RGB(0, 0, 0));
CBrush g_whiteBrush;
// The stock NULL_BRUSH is hollow, so Rectangle and FillRect leave the inside untouched.
CBrush g_nullBrush = [] {
    CBrush brush;
    brush.m_hollow = true;
    return brush;
}();

constexpr const char* kFontFamily = "DejaVu Sans";
constexpr double kFontSize = 11.0;

// Dotted pens draw two pixels and leave two.
constexpr int kDotRun = 2;

// Splits at each '\n' and trims one trailing '\r' per line. A trailing newline still yields an
// empty last line: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

void SetFont(cairo_t* cr) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
}

}  // namespace

bool CPen::CreatePen(int style, int width, COLORREF color) {
    m_style = style;
    // Widths below 1 become 1, so PenPixel always plots at least one pixel.
    m_width = std::max(width, 1);
    m_color = color;
    return true;
}

bool CBrush::CreateSolidBrush(COLORREF color) {
    m_color = color;
    m_hollow = false;
    return true;
}

bool CBrush::CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }

CDC::CDC(CWnd* wnd) : m_wnd(wnd), m_pen(&g_blackPen), m_brush(&g_whiteBrush) {}

PixelSurface& CDC::Surface() {
    // The surface is fetched from the window on first use and cached for the life of the DC.
    if (!m_surface) m_surface = &m_wnd->Surface();
    return *m_surface;
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* previous = m_pen;
    m_pen = pen ? pen : &g_blackPen;
    // Selecting a pen restarts the dot pattern.
    m_dotPhase = 0;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* previous = m_brush;
    m_brush = brush ? brush : &g_whiteBrush;
    return previous;
}

// Unknown stock ids are ignored and leave the selection unchanged.
void CDC::SelectStockObject(int object) {
    switch (object) {
        case WHITE_BRUSH: m_brush = &g_whiteBrush; break;
        case NULL_BRUSH: m_brush = &g_nullBrush; break;
        case BLACK_PEN: m_pen = &g_blackPen; break;
        case NULL_PEN: m_pen = &g_nullPen; break;
        default: break;
    }
}

int CDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }
COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }

void CDC::Plot(int x, int y, COLORREF color) {
    PixelSurface& s = Surface();
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    s.Row(y)[x] = ToArgb(color);
}

void CDC::PenPixel(int x, int y) {
    // With kDotRun 2, phases 0 and 1 draw, 2 and 3 skip, and 4 and 5 draw again. The phase also
    // advances for skipped pixels, so the spacing stays even.
    const bool on = m_pen->m_style != PS_DOT || (m_dotPhase / kDotRun) % 2 == 0;
    ++m_dotPhase;
    if (!on) return;
    // The pen square spans -(w-1)/2 to w/2 around the point. Width 3 covers -1..1, and width 2
    // covers 0..1.
    const int w = m_pen->m_width;
    for (int dy = -(w - 1) / 2; dy <= w / 2; ++dy)
        for (int dx = -(w - 1) / 2; dx <= w / 2; ++dx) Plot(x + dx, y + dy, m_pen->m_color);
}

// Bresenham from (x0, y0) up to but not including (x1, y1).
void CDC::Line(int x0, int y0, int x1, int y1) {
    // Example: from (0,0) to (3,1), err starts at 2 and the loop plots (0,0), (1,0) and (2,1),
    // then stops on reaching (3,1). A zero-length line plots nothing.
    if (m_pen->m_style == PS_NULL) return;
    Surface().BeginDirect();
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        PenPixel(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
    Surface().EndDirect();
}

CPoint CDC::MoveTo(int x, int y) {
    // Moving starts a new path, so the dots restart. LineTo keeps the phase, so dots run on across
    // joined segments.
    m_dotPhase = 0;
    return std::exchange(m_current, CPoint{x, y});
}

bool CDC::LineTo(int x, int y) {
    Line(m_current.x, m_current.y, x, y);
    m_current = {x, y};
    return true;
}

bool CDC::Polyline(const CPoint* points, int count) {
    if (!points || count < 2) return false;
    // The phase is reset once, so dots continue across all segments. m_current is neither read nor
    // changed.
    m_dotPhase = 0;
    for (int i = 1; i < count; ++i) Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return true;
}

void CDC::Fill(const CRect& rect, COLORREF color) {
    PixelSurface& s = Surface();
    // Clipped to the surface, so a rectangle that is empty or entirely outside the surface draws
    // nothing.
    const int left = std::max(rect.left, 0), right = std::min(rect.right, s.Width());
    const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, s.Height());
    if (left >= right || top >= bottom) return;
    s.BeginDirect();
    const uint32_t argb = ToArgb(color);
    for (int y = top; y < bottom; ++y) std::fill(s.Row(y) + left, s.Row(y) + right, argb);
    s.EndDirect();
}

bool CDC::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return false;
    const bool framed = m_pen->m_style != PS_NULL;
    // A framed rectangle fills only inside the pen width. For example, 0,0,10,10 with width 2
    // fills 2..7 each way, and the frame covers rows and columns 0-1 and 8-9.
    const int inset = framed ? m_pen->m_width : 0;
    if (!m_brush->m_hollow)
        Fill({left + inset, top + inset, right - inset, bottom - inset}, m_brush->m_color);
    if (framed) {
        const int w = m_pen->m_width;
        const COLORREF c = m_pen->m_color;
        Fill({left, top, right, top + w}, c);
        Fill({left, bottom - w, right, bottom}, c);
        Fill({left, top, left + w, bottom}, c);
        Fill({right - w, top, right, bottom}, c);
    }
    return true;
}

void CDC::FillRect(const CRect& rect, const CBrush* brush) {
    // A null or hollow brush fills nothing.
    if (brush && !brush->m_hollow) Fill(rect, brush->m_color);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) { Fill(rect, color); }

void CDC::InvertRect(const CRect& rect) {
    PixelSurface& s = Surface();
    const int left = std::max(rect.left, 0), right = std::min(rect.right, s.Width());
    const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, s.Height());
    if (left >= right || top >= bottom) return;
    s.BeginDirect();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) s.Row(y)[x] ^= 0x00FFFFFFu;
    s.EndDirect();
}

// Measures the text as one line in the same font as DrawText. The width is the rounded advance,
// and the height is the font's rounded line height.
CSize CDC::GetTextExtent(std::string_view text) {
    cairo_t* cr = cairo_create(Surface().Cairo());
    SetFont(cr);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    const std::string s(text);
    cairo_text_extents(cr, s.c_str(), &extents);
    cairo_destroy(cr);
    return {static_cast<int>(extents.x_advance + 0.5), static_cast<int>(font.height + 0.5)};
}

bool CDC::TextOut(int x, int y, std::string_view text) {
    // The rectangle runs to the surface's far corner, so the text is left-aligned at (x, y) and
    // any further lines follow below.
    CRect rect{x, y, Surface().Width(), Surface().Height()};
    DrawText(text, &rect, DT_LEFT);
    return true;
}

int CDC::DrawText(std::string_view text, CRect* rect, unsigned format) {
    // Only DT_SINGLELINE keeps newlines inside one line, and vertical centring applies only then.
    // For example, top 0, bottom 40 and line height 14 start at y 13.
    const auto lines = format & DT_SINGLELINE ? std::vector<std::string_view>{text} : SplitLines(text);
    cairo_t* cr = cairo_create(Surface().Cairo());
    SetFont(cr);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const int lineHeight = static_cast<int>(font.height + 0.5);
    const int total = lineHeight * static_cast<int>(lines.size());
    int y = rect->top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) y = (rect->top + rect->bottom - total) / 2;
    for (std::string_view line : lines) {
        const std::string s(line);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, s.c_str(), &extents);
        const int width = static_cast<int>(extents.x_advance + 0.5);
        int x = rect->left;
        // Each line is placed on its own: centred between left and right, or ending its advance at
        // right.
        if (format & DT_CENTER) x = (rect->left + rect->right - width) / 2;
        else if (format & DT_RIGHT) x = rect->right - width;
        if (m_bkMode == OPAQUE) {
            // Pending Cairo drawing is flushed before the background is written directly into the
            // pixels.
            cairo_surface_flush(Surface().Cairo());
            Fill({x, y, x + width, y + lineHeight}, m_bkColor);
        }
        cairo_set_source_rgb(cr, GetRValue(m_textColor) / 255.0, GetGValue(m_textColor) / 255.0,
                             GetBValue(m_textColor) / 255.0);
        // Cairo places text by its baseline, so the ascent moves it down to the line's top.
        cairo_move_to(cr, x, y + font.ascent);
        cairo_show_text(cr, s.c_str());
        y += lineHeight;
    }
    cairo_destroy(cr);
    // The flush makes the drawn text visible to later direct pixel reads and writes.
    cairo_surface_flush(Surface().Cairo());
    // Answers the height of all lines, including lines that fell outside the rectangle.
    return total;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    Surface().BeginDirect();
    Plot(x, y, color);
    Surface().EndDirect();
    // Answers the colour read back after plotting, not the colour asked for.
    return Surface().GetPixel(x, y);
}

COLORREF CDC::GetPixel(int x, int y) { return Surface().GetPixel(x, y); }

void CDC::DrawPixels(int x, int y, int width, int height, const uint32_t* pixels, int stride) {
    PixelSurface& s = Surface();
    s.BeginDirect();
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= s.Height()) continue;
        for (int col = 0; col < width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= s.Width()) continue;
            // The top byte is forced to 0xFF, so 0x00RRGGBB input draws opaque. Row r starts at
            // pixels[r * stride].
            s.Row(ty)[tx] = 0xFF000000u | pixels[static_cast<size_t>(row) * stride + col];
        }
    }
    s.EndDirect();
}

// BeginPaint here pairs with EndPaint in the destructor, so painting spans the DC's lifetime.
CPaintDC::CPaintDC(CWnd* wnd) : CDC(wnd) { wnd->BeginPaint(); }
CPaintDC::~CPaintDC() { Window()->EndPaint(); }

// The window learns its pixels changed only when the DC goes away.
CClientDC::~CClientDC() { Window()->Changed(Aspect::Pixels); }
