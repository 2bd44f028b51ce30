// Menu bar of the main window. Command numbers are shared with the
// accelerators and the main window's buttons.
#include "resources/resource_tables.h"

namespace {

constexpr MenuItemTemplate kSeparator{0, nullptr, kMenuSeparator};

constexpr MenuItemTemplate kFile[] = {
    {57601, "&Open\tCtrl+O", kMenuNone},
    {57602, "&Close", kMenuNone},
    kSeparator,
    {57603, "&Save\tCtrl +S", kMenuNone},
    {32778, "Save &As...", kMenuNone},
    kSeparator,
    {32774, "E&xit", kMenuNone},
};

constexpr MenuItemTemplate kEdit[] = {
    {57643, "&Undo\tCtrl+Z", kMenuNone},
    kSeparator,
    {32784, "Spot Colors (Edit)", kMenuNone},
    {32789, "Spot Colors (Graph)", kMenuNone},
    kSeparator,
    {32792, "Curves (Graph)", kMenuNone},
};

constexpr MenuItemTemplate kTools[] = {
    {32788, "&Init Profile", kMenuNone},
    {32793, "&Results (Graph)", kMenuNone},
    kSeparator,
    {32790, "Make &Gradient", kMenuNone},
    kSeparator,
    {32798, "Show First Time Messages", kMenuNone},
};

constexpr MenuItemTemplate kHelp[] = {
    {32785, "&About", kMenuNone},
};

constexpr MenuPopup kPopups[] = {
    {"&File", kFile},
    {"&Edit", kEdit},
    {"&Tools", kTools},
    {"&Help", kHelp},
};

}  // namespace

constinit const MenuTemplate kMainMenu{1001, kPopups};
