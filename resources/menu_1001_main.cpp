// Menu bar of the main window. Command numbers are shared with the
// accelerators and the main window's buttons.
#include "resources/menu_1001_main_ids.h"
#include "resources/resource_tables.h"

namespace {

// One separator record, copied into each popup where it appears. The test turns any item carrying
// kMenuSeparator into "-" and ignores its id and caption.
constexpr MenuItemTemplate kSeparator{0, nullptr, kMenuSeparator};

// The text after the tab is only the key shown beside the item. The accelerator table sends the
// same numbers, and the menu test pins each caption exactly, spacing included.
constexpr MenuItemTemplate kFile[] = {
    {kCmdOpen, "&Open\tCtrl+O", kMenuNone},
    {kCmdClose, "&Close", kMenuNone},
    kSeparator,
    {kCmdSave, "&Save\tCtrl +S", kMenuNone},
    {kCmdSaveAs, "Save &As...", kMenuNone},
    {kCmdRevert, "Revert to Saved", kMenuNone},
    kSeparator,
    {kCmdExit, "E&xit", kMenuNone},
};

// Ctrl+Y and also Ctrl+Shift+Z send the Redo command.
constexpr MenuItemTemplate kEdit[] = {
    {kCmdUndo, "&Undo\tCtrl+Z", kMenuNone},
    {kCmdRedo, "&Redo\tCtrl+Y", kMenuNone},
    kSeparator,
    {kCmdSpotColorsEdit, "Spot Colors (Edit)", kMenuNone},
    {kCmdSpotColorsGraph, "Spot Colors (Graph)", kMenuNone},
    kSeparator,
    {kCmdCurves, "Curves (Graph)", kMenuNone},
};

constexpr MenuItemTemplate kTools[] = {
    {kCmdInitProfile, "&Init Profile", kMenuNone},
    {kCmdCopyTable, "Copy Table to Other Intents", kMenuNone},
    {kCmdResults, "&Results (Graph)", kMenuNone},
    {kCmdVerifyMeasurements, "&Verify with Measurements…", kMenuNone},
    {kCmdCorrectMeasurements, "C&orrect from Measurements…", kMenuNone},
    kSeparator,
    {kCmdMakeGradient, "Make &Gradient", kMenuNone},
    kSeparator,
    {kCmdShowFirstTimeMessages, "Show First Time Messages", kMenuNone},
};

constexpr MenuItemTemplate kHelp[] = {
    {kCmdAbout, "&About", kMenuNone},
};

// The popups appear on the bar in this order, and the menu test checks that order.
constexpr MenuPopup kPopups[] = {
    {"&File", kFile},
    {"&Edit", kEdit},
    {"&Tools", kTools},
    {"&Help", kHelp},
};

}  // namespace

// FindMenu(1001) reaches this through kMenus in resources.cpp.
constinit const MenuTemplate kMainMenu{kMainWindowMenu, kPopups};
