#pragma once
// Menus, accelerator tables and images as data. The module's own resources
// (resources/) are tables of these records; the kit's backends build real
// menus, key translation, icons and cursors from them.
#include <cstdint>
#include <span>

enum MenuItemFlags : uint32_t {
    kMenuNone = 0,
    kMenuGrayed = 1u << 0,     // shown disabled
    kMenuSeparator = 1u << 1,  // a separator line; id and caption unused
};

struct MenuItemTemplate {
    int id;               // command sent when chosen
    const char* caption;  // '&' marks the mnemonic, '\t' separates the shortcut text
    uint32_t flags;
};

struct MenuPopup {
    const char* caption;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate {
    int id;
    std::span<const MenuPopup> popups;
};

// Key codes: uppercase ASCII for letters and digits, these for the rest.
enum KeyCode : int {
    kKeyBack = 0x08, kKeyTab = 0x09, kKeyReturn = 0x0D, kKeyEscape = 0x1B,
    kKeySpace = 0x20, kKeyPageUp = 0x21, kKeyPageDown = 0x22, kKeyEnd = 0x23,
    kKeyHome = 0x24, kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27,
    kKeyDown = 0x28, kKeyDelete = 0x2E,
};

enum KeyModifiers : uint8_t {
    kModNone = 0, kModCtrl = 1u << 0, kModShift = 1u << 1, kModAlt = 1u << 2,
};

struct AcceleratorEntry {
    int key;            // KeyCode or uppercase ASCII
    uint8_t modifiers;  // KeyModifiers
    int command;
};

struct AcceleratorTable {
    int id;
    std::span<const AcceleratorEntry> entries;
};

// An icon or cursor drawn as rows of palette indexes ('0'..'9', 'a'..'z').
struct ImageResource {
    int id;
    int width, height;
    std::span<const uint32_t> palette;  // 0xAARRGGBB, not premultiplied
    std::span<const char* const> rows;  // `height` rows of `width` characters
    int hotX = 0, hotY = 0;             // cursors only
};
