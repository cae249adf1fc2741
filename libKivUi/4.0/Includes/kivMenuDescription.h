#pragma once
#include "kivText.h"

#include <vector>

// One entry of a menu description: a menu of the bar (text is its title, items its
// items) or an item of a menu (a separator, or a label with a command, a shortcut and
// perhaps a sub-menu in items).
struct kivMenuEntry
{
    kivText text;              // UTF-8, as written: translation comes when the menu is built
    unsigned long command = 0; // the four-character code of its name; 0 without one
    bool separator = false;
    unsigned long key = 0;       // the shortcut's character (a Unicode code point); 0 none
    unsigned long modifiers = 0; // kivMenuDescription's modifier bits; 0 without a key
    bool hasSubmenu = false;
    std::vector<kivMenuEntry> items;
};

// Reads a menu description (the text of a 'menu' resource) into the menus of a bar.
class kivMenuDescription
{
public:
    // The shortcut's modifiers, as the description's mask bits.
    static constexpr unsigned long kShift = 1;
    static constexpr unsigned long kOption = 2;
    static constexpr unsigned long kControl = 4;
    static constexpr unsigned long kNoCommand = 8; // the key without the command key
    static constexpr int kMaxDepth = 16;           // menus of the bar are depth 1

    // The bar's menus in order; false for a damaged text, with the reason and where
    // (byte offset) in error, and bar left empty.
    static bool Read(const kivText& text, std::vector<kivMenuEntry>& bar, kivText& error);
};
