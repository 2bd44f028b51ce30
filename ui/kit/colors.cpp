/*
 * Only window and window text have colours of their own; any other index, COLOR_BTNFACE included,
 * gets kButtonFaceColor.
 */
#include "ui/kit/colors.h"

COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
        default: return kButtonFaceColor;
    }
}
