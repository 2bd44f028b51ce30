/*
 * Keeps one current cursor in a module-wide pointer that starts as the arrow. The two standard
 * cursors are shared constants, while resource cursors are heap objects that DestroyCursor frees
 * after putting the arrow back if they were current.
 */
#include "ui/kit/cursor.h"

#include "ui/kit/resource_lookup.h"
#include "ui/kit/backend.h"

namespace {

constexpr Cursor kArrow{IDC_ARROW, nullptr};
constexpr Cursor kWait{IDC_WAIT, nullptr};
HCURSOR g_current = &kArrow;

}  // namespace

HCURSOR LoadStandardCursor(int id) {
    if (id == IDC_ARROW) return &kArrow;
    if (id == IDC_WAIT) return &kWait;
    return nullptr;
}

HCURSOR LoadCursorResource(int id) {
    const ImageResource* image = FindImage(id);
    return image ? new Cursor{id, image} : nullptr;
}

void DestroyCursor(HCURSOR cursor) {
    if (!cursor || cursor->image == nullptr) return;  // standard cursors are shared
    if (g_current == cursor) g_current = &kArrow;
    delete cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_current;
    // A null cursor selects the arrow, so GetCursor never answers null and the backend always
    // hears of a real cursor.
    g_current = cursor ? cursor : &kArrow;
    ActiveBackend().CursorChanged(g_current);
    return previous;
}

HCURSOR GetCursor() { return g_current; }

bool GetCursorPos(CPoint* point) {
    if (!point) return false;
    *point = ActiveBackend().CursorPos();
    return true;
}
