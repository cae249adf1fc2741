/*
 * Checks how menu descriptions in XML become a tree of entries. Small helpers put the markup
 * together from the inside out, and Read either fills the bar or empties it and gives a reason.
 * Describe flattens the tree into indented lines, so a whole menu can be compared at once. The
 * rest covers shortcut keys with their modifier masks, refused input and the limit on nesting.
 */
#include "kivMenuDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Takes the bytes from the top, so the text reads in the order it was written. A code of 0, an
// entry without a command, becomes "-".
std::string Code(unsigned long code)
{
    if (!code)
        return "-";
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((code >> shift) & 0xFF);
    return text;
}

// One line per entry, indented by depth: "text command key/mask", "---" for separators.
void Describe(const std::vector<kivMenuEntry>& entries, const std::string& indent, std::vector<std::string>& out)
{
    for (const kivMenuEntry& entry : entries)
    {
        // Nothing else of a separator is printed, so text or a name it might still carry goes
        // unnoticed here.
        if (entry.separator)
        {
            out.push_back(indent + "---");
            continue;
        }
        std::string line = indent + entry.text.c_text() + " " + Code(entry.command);
        // Key 0 means no shortcut, and then the modifiers are left out as well.
        if (entry.key)
            line += " " + std::to_string(entry.key) + "/" + std::to_string(entry.modifiers);
        // Shown from the flag and not from the items, so a submenu without entries can be told
        // from a plain item.
        if (entry.hasSubmenu)
            line += " >";
        out.push_back(line);
        // Goes down before the next sibling, which puts the lines in the order of the description.
        Describe(entry.items, indent + "  ", out);
    }
}

std::string Item(const std::string& inner)
{
    return "<item>" + inner + "</item>";
}

std::string Bar(const std::string& menus)
{
    return "<kiv><content><name>main</name><menulist>" + menus + "</menulist></content></kiv>";
}

// A menu of the bar has the same form as an item with a submenu: an item element holding a text
// and a nested menulist.
std::string Menu(const std::string& title, const std::string& items)
{
    return Item("<text>" + title + "</text><menulist>" + items + "</menulist>");
}

std::string Shortcut(const std::string& inner)
{
    return "<shortcut>" + inner + "</shortcut>";
}

std::vector<std::string> ReadLines(const std::string& text)
{
    std::vector<kivMenuEntry> bar;
    kivText error;
    // Has to be an EXPECT, as the function returns a value; after a failed Read the caller
    // compares whatever lines the bar still gives.
    EXPECT_TRUE(kivMenuDescription::Read(kivText(text.c_str()), bar, error)) << error.c_text();
    std::vector<std::string> lines;
    Describe(bar, "", lines);
    return lines;
}

TEST(MenuDescription, ReadsMenusItemsSeparatorsShortcutsAndSubmenus)
{
    const std::string text =
        Bar(Menu("File", Item("<text>Open</text><name>open</name>" + Shortcut("<char>O</char>")) +
                             Item("<isseparator>1</isseparator><text>ignored</text><name>xxxx</name>") +
                             Item("<text>Quit</text><name>quit</name>" +
                                  Shortcut("<char>Q</char><modifiers><shift>1</shift></modifiers>"))) +
            Menu("Edit", Item("<text>No name</text>") +
                             Item("<isseparator>0</isseparator><text>Kept</text><name>kept</name>") +
                             Item("<text>More</text><name>more</name><menulist>" +
                                  Item("<text>Deep</text><name>deep</name><menulist>" + Item("<text>Deeper</text>") +
                                       "</menulist>") +
                                  "</menulist>")));
    // Keys appear as numbers: O is 79, Q is 81, and the 1 after the slash is shift. The
    // separator's own text and name must not show, while an isseparator of 0 leaves an ordinary
    // item.
    EXPECT_EQ(ReadLines(text), (std::vector<std::string>{
                                   "File - >",
                                   "  Open open 79/0",
                                   "  ---",
                                   "  Quit quit 81/1",
                                   "Edit - >",
                                   "  No name -",
                                   "  Kept kept",
                                   "  More more >",
                                   "    Deep deep >",
                                   "      Deeper -",
                               }));
}

TEST(MenuDescription, ShortcutKeysAndModifierMasks)
{
    // The mask adds shift 1, option 2, control 4 and nocommand 8, so all of them give 15. Any
    // number but 0 switches a modifier on, hence control 2 counts, while "x" does not. The bytes
    // C3 A9 decode to 3 * 64 + 41 = 233, which is 0xE9. Without a usable key the mask is 0 too,
    // and an ascii element leaves the key at 0 even when a char follows.
    const struct
    {
        const char* name;
        std::string shortcut;
        unsigned long key;
        unsigned long mask;
    } cases[] = {
        {"key alone", "<char>Q</char>", 'Q', 0},
        {"shift", "<char>Q</char><modifiers><shift>1</shift></modifiers>", 'Q', 1},
        {"option", "<char>Q</char><modifiers><option>1</option></modifiers>", 'Q', 2},
        {"control", "<char>Q</char><modifiers><control>2</control></modifiers>", 'Q', 4},
        {"no command key", "<char>Q</char><modifiers><nocommand>1</nocommand></modifiers>", 'Q', 8},
        {"all",
         "<char>Q</char><modifiers><shift>1</shift><option>1</option><control>1</control>"
         "<nocommand>1</nocommand></modifiers>",
         'Q', 15},
        {"zeros are off", "<char>Q</char><modifiers><shift>0</shift><option>x</option></modifiers>", 'Q', 0},
        {"first character only", "<char>WX</char>", 'W', 0},
        {"UTF-8 character", "<char>\xC3\xA9</char>", 0xE9, 0},
        {"modifiers without key", "<modifiers><shift>1</shift></modifiers>", 0, 0},
        {"empty key", "<char></char><modifiers><shift>1</shift></modifiers>", 0, 0},
        {"ascii wins over char", "<ascii>81</ascii><char>Q</char>", 0, 0},
        {"key that is not UTF-8", "<char>\xFF</char>", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = Bar(Menu("M", Item("<text>I</text>" + Shortcut(c.shortcut))));
        std::vector<kivMenuEntry> bar;
        kivText error;
        ASSERT_TRUE(kivMenuDescription::Read(kivText(text.c_str()), bar, error)) << error.c_text();
        // The sizes must hold before the entries are indexed below.
        ASSERT_EQ(bar.size(), 1u);
        ASSERT_EQ(bar[0].items.size(), 1u);
        EXPECT_EQ(bar[0].items[0].key, c.key);
        EXPECT_EQ(bar[0].items[0].modifiers, c.mask);
    }
}

TEST(MenuDescription, DamagedDescriptionsAreRefusedWhole)
{
    std::string deep = Item("<text>leaf</text>");
    // Wraps the leaf kMaxDepth times; the File menu around it and the leaf itself make two levels
    // more than the limit. With a limit of 5 that would be 7.
    for (int level = 0; level < kivMenuDescription::kMaxDepth; ++level)
        deep = Item("<text>sub</text><menulist>" + deep + "</menulist>");
    // The cut-off case keeps 60 characters, which ends inside the closing tag of the title, after
    // its "t". A missing menulist is an error even in well-formed text, and so is empty text.
    const struct
    {
        const char* name;
        std::string text;
        const char* reason; // a part of the error
    } cases[] = {
        {"unclosed element", "<kiv><content><menulist>" + Menu("File", "") + "</content></kiv>", "does not close"},
        {"element left open", Bar(Menu("File", "")) + "<item>", "not closed"},
        {"closing tag of another element", Bar(Menu("File", "<item><text>Open</name></item>")), "does not close"},
        {"cut off", Bar(Menu("File", Item("<text>Open</text>"))).substr(0, 60), "cut off"},
        {"no menu list", "<kiv><content><name>main</name></content></kiv>", "menulist"},
        {"empty", "", "menulist"},
        {"title not UTF-8", Bar(Menu("F\xC3", "")), "UTF-8"},
        {"label not UTF-8", Bar(Menu("File", Item("<text>\xE2\x82</text>"))), "UTF-8"},
        {"too deep", Bar(Menu("File", deep)), "too deep"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with one entry, so the empty bar below proves that a failed Read clears what the
        // caller passed in.
        std::vector<kivMenuEntry> bar(1);
        kivText error;
        EXPECT_FALSE(kivMenuDescription::Read(kivText(c.text.c_str()), bar, error));
        EXPECT_TRUE(bar.empty());
        EXPECT_NE(std::string(error.c_text()).find(c.reason), std::string::npos) << error.c_text();
    }
}

TEST(MenuDescription, TheDeepestAllowedSubmenuIsRead)
{
    std::string deep = Item("<text>leaf</text>");
    // Starts at 2 because the File menu and the leaf already take two levels. With a limit of 5
    // the loop wraps three times, giving 5 levels and one line for each.
    for (int level = 2; level < kivMenuDescription::kMaxDepth; ++level)
        deep = Item("<text>sub</text><menulist>" + deep + "</menulist>");
    EXPECT_EQ(ReadLines(Bar(Menu("File", deep))).size(), static_cast<size_t>(kivMenuDescription::kMaxDepth));
}
}
