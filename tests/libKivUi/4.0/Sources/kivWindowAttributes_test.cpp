/*
 * Stores window settings under four-character codes, derives a GTK window look from them and
 * limits resizing by them, all compared with tables of expected results. With builds an attribute
 * set from code and value pairs; a test then reads values back, asks StyleFor for a
 * kivWindowStyle, or lets Constrain correct a proposed rectangle. The tests open no window, they
 * only compare values. Each row of the look and resize tables gets a fresh set, so it lists just
 * what differs from the defaults.
 */
#include "kivWindowAttributes.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Settings = std::vector<std::pair<const char*, long>>;

// Applies the pairs in order to a set that starts with the defaults. A code that Set refuses is
// named in the failure message, but the loop goes on, because EXPECT_TRUE does not return.
kivWindowAttributes With(const Settings& settings)
{
    kivWindowAttributes attributes;
    for (const auto& setting : settings)
        EXPECT_TRUE(attributes.Set(kivText(setting.first).ToSignature(), setting.second)) << setting.first;
    return attributes;
}

// Tests one bit of the function mask. In GDK the bit GDK_FUNC_ALL reverses the meaning of the
// others, so this reading holds for masks that list the allowed functions one by one.
bool Allows(const kivWindowStyle& style, GdkWMFunction function)
{
    return (style.functions & function) != 0;
}
}

TEST(kivWindowAttributes, DefaultsAndStoredValuesReadBack)
{
    const struct
    {
        const char* code;
        const char* value;
    } defaults[] = {{"isFl", "0"}, {"Wcom", "1"}, {"aupo", "1"}, {"RszX", "1"}, {"Clsa", "1"}, {"Mini", "1"},
                    {"Shet", "0"}, {"noBk", "0"}, {"MszX", "0"}, {"XszY", "0"}, {"Pare", "0"}};
    kivWindowAttributes attributes;
    for (const auto& d : defaults)
    {
        SCOPED_TRACE(d.code);
        kivText value;
        ASSERT_TRUE(attributes.Get(kivText(d.code).ToSignature(), value));
        EXPECT_STREQ(value.c_text(), d.value);
    }
    // Any non-zero value is on; sizes below zero mean no limit.
    kivWindowAttributes set = With({{"isFl", 7}, {"Clsa", 0}, {"MszY", 150}, {"XszX", -5}, {"Pare", kivCode("main")}});
    EXPECT_TRUE(set.Has(kivCode("isFl")));
    EXPECT_FALSE(set.Has(kivCode("Clsa")));
    EXPECT_EQ(set.MinimumSize().v, 150);
    // 'XszX' was set to -5 and comes out as 0, so a caller has a single value to test for.
    EXPECT_EQ(set.MaximumSize().h, 0);
    kivText parent;
    // The code is stored as a number and Get writes it out as digits, so ToLong gets it back, not
    // ToSignature.
    ASSERT_TRUE(set.Get(kivCode("Pare"), parent));
    EXPECT_EQ(parent.ToLong(), static_cast<long>(kivCode("main")));
    // An unknown code makes both Set and Get return false, and the refused Set leaves no entry
    // behind for Get to find.
    EXPECT_FALSE(attributes.Set(kivCode("abcd"), 1));
    kivText unknown;
    EXPECT_FALSE(attributes.Get(kivCode("abcd"), unknown));
}

TEST(kivWindowAttributes, FlagsChooseTheWindowsLook)
{
    // Some settings override others: 'Plai' with 'isFl' gives a normal hint without keep-above,
    // and 'Shet' with 'isUt' gives a dialog hint. Turning off one direction is not enough to lose
    // resizing: 'RszY' 0 alone leaves resizable true, while 'RszX' and 'RszY' both 0 make it false
    // and take maximising away too.
    const struct
    {
        const char* name;
        Settings settings;
        bool sheetParent;
        GdkWindowTypeHint hint;
        bool decorated, deletable, resizable, modal, keepAbove, transient;
        bool minimise, maximise;
    } cases[] = {
        {"document", {}, false, GDK_WINDOW_TYPE_HINT_NORMAL, true, true, true, false, false, false, true, true},
        {"floating",
         {{"isFl", 1}},
         false,
         GDK_WINDOW_TYPE_HINT_UTILITY,
         true,
         true,
         true,
         false,
         true,
         false,
         true,
         true},
        {"tool keeps its boxes",
         {{"isUt", 1}},
         false,
         GDK_WINDOW_TYPE_HINT_UTILITY,
         true,
         true,
         true,
         false,
         false,
         false,
         true,
         true},
        {"tool, not minimisable",
         {{"isUt", 1}, {"Mini", 0}},
         false,
         GDK_WINDOW_TYPE_HINT_UTILITY,
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         true},
        {"modal dialog",
         {{"Modl", 1}},
         false,
         GDK_WINDOW_TYPE_HINT_NORMAL,
         true,
         true,
         true,
         true,
         false,
         false,
         true,
         true},
        {"no close box",
         {{"Clsa", 0}},
         false,
         GDK_WINDOW_TYPE_HINT_NORMAL,
         true,
         false,
         true,
         false,
         false,
         false,
         true,
         true},
        {"width only",
         {{"RszY", 0}},
         false,
         GDK_WINDOW_TYPE_HINT_NORMAL,
         true,
         true,
         true,
         false,
         false,
         false,
         true,
         true},
        {"fixed size",
         {{"RszX", 0}, {"RszY", 0}},
         false,
         GDK_WINDOW_TYPE_HINT_NORMAL,
         true,
         true,
         false,
         false,
         false,
         false,
         true,
         false},
        {"no zoom",
         {{"Zoma", 0}},
         false,
         GDK_WINDOW_TYPE_HINT_NORMAL,
         true,
         true,
         true,
         false,
         false,
         false,
         true,
         false},
        {"plain drops the close box",
         {{"Plai", 1}, {"Clsa", 1}},
         false,
         GDK_WINDOW_TYPE_HINT_NORMAL,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"plain floating is plain",
         {{"Plai", 1}, {"isFl", 1}},
         false,
         GDK_WINDOW_TYPE_HINT_NORMAL,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"sheet",
         {{"isUt", 1}, {"Shet", 1}, {"Modl", 0}},
         false,
         GDK_WINDOW_TYPE_HINT_DIALOG,
         true,
         false,
         false,
         false,
         false,
         true,
         false,
         false},
        {"sheet by parent",
         {},
         true,
         GDK_WINDOW_TYPE_HINT_DIALOG,
         true,
         false,
         false,
         false,
         false,
         true,
         false,
         false},
        {"stored only",
         {{"metl", 1}, {"Wcom", 0}, {"mBar", 1}, {"Fram", 1}},
         false,
         GDK_WINDOW_TYPE_HINT_NORMAL,
         true,
         true,
         true,
         false,
         false,
         false,
         true,
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A true sheetParent gives the sheet look even with no settings at all, as in the row
        // 'sheet by parent'.
        const kivWindowStyle style = With(c.settings).StyleFor(c.sheetParent);
        EXPECT_EQ(style.hint, c.hint);
        EXPECT_EQ(style.decorated, c.decorated);
        EXPECT_EQ(style.deletable, c.deletable);
        // A style describes closing twice, by deletable and by the GDK_FUNC_CLOSE bit, and the two
        // have to agree; the same goes for resizable and GDK_FUNC_RESIZE.
        EXPECT_EQ(Allows(style, GDK_FUNC_CLOSE), c.deletable);
        EXPECT_EQ(style.resizable, c.resizable);
        EXPECT_EQ(Allows(style, GDK_FUNC_RESIZE), c.resizable);
        EXPECT_EQ(style.modal, c.modal);
        EXPECT_EQ(style.keepAbove, c.keepAbove);
        EXPECT_EQ(style.transient, c.transient);
        EXPECT_EQ(Allows(style, GDK_FUNC_MINIMIZE), c.minimise);
        EXPECT_EQ(Allows(style, GDK_FUNC_MAXIMIZE), c.maximise);
        // Moving stays allowed in all rows, plain windows and sheets included, so it has no
        // column.
        EXPECT_TRUE(Allows(style, GDK_FUNC_MOVE));
    }
}

TEST(kivWindowAttributes, ResizingKeepsFixedDirectionsAndLimits)
{
    const kivRect current(10, 20, 210, 170); // 200 x 150
    // Constrain works on the size and keeps the left top corner at 10,20. With 'MszX' 120 a
    // proposed right edge of 100 means a width of 90, so the edge goes to 10 + 120 = 130. With
    // 'RszX' 0 the current width of 200 is put back, right 210, while the bottom may still move to
    // 220.
    const struct
    {
        const char* name;
        Settings settings;
        kivRect proposed;
        bool changed;
        kivRect result;
    } cases[] = {
        {"free", {}, kivRect(10, 20, 260, 120), false, kivRect(10, 20, 260, 120)},
        {"width fixed", {{"RszX", 0}}, kivRect(10, 20, 260, 220), true, kivRect(10, 20, 210, 220)},
        {"height fixed", {{"RszY", 0}}, kivRect(10, 20, 260, 220), true, kivRect(10, 20, 260, 170)},
        {"height fixed, same height", {{"RszY", 0}}, kivRect(10, 20, 260, 170), false, kivRect(10, 20, 260, 170)},
        {"minimum height", {{"MszY", 150}}, kivRect(10, 20, 210, 140), true, kivRect(10, 20, 210, 170)},
        {"minimum width", {{"MszX", 120}}, kivRect(10, 20, 100, 170), true, kivRect(10, 20, 130, 170)},
        {"maximum", {{"XszX", 300}, {"XszY", 200}}, kivRect(10, 20, 410, 320), true, kivRect(10, 20, 310, 220)},
        {"within limits", {{"MszX", 100}, {"XszX", 300}}, kivRect(10, 20, 260, 170), false, kivRect(10, 20, 260, 170)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivRect proposed(c.proposed);
        // The result tells whether the rectangle had to be changed, not whether a limit exists: a
        // fixed height with the same height proposed gives false.
        EXPECT_EQ(With(c.settings).Constrain(proposed, current), c.changed);
        EXPECT_TRUE(proposed.isEqual(c.result.left, c.result.top, c.result.right, c.result.bottom))
            << proposed.left << "," << proposed.top << "," << proposed.right << "," << proposed.bottom;
    }
}
