#pragma once
// Cursors: the standard arrow and wait cursors and the module's cursor images.
#include "ui/kit/geometry.h"
#include "ui/kit/resource_records.h"

struct Cursor {
    int id;                       // a standard id or the resource number
    const ImageResource* image;   // null for standard cursors
};
using HCURSOR = const Cursor*;

enum StandardCursor : int { IDC_ARROW = 32512, IDC_WAIT = 32514 };

HCURSOR LoadStandardCursor(int id);  // IDC_ARROW or IDC_WAIT; null for others
HCURSOR LoadCursorResource(int id);  // a new cursor from the image resource, or null
void DestroyCursor(HCURSOR cursor);  // for cursors from LoadCursorResource

HCURSOR SetCursor(HCURSOR cursor);   // answers the previous cursor
HCURSOR GetCursor();
bool GetCursorPos(CPoint* point);    // screen coordinates
