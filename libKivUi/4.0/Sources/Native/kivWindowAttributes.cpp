/*
 * Stores a window's attributes under four-character codes and derives from them what GDK is to be
 * told about the window. Flags sit in an array indexed by their place in one table, which Set, Get
 * and Has search through FlagIndex; the size limits and the parent code have members of their own.
 * StyleFor folds the flags into a kivWindowStyle, later classes overriding earlier ones. Constrain
 * applies the resize flags and size limits to a rectangle before it is used.
 */
#include "kivWindowAttributes.h"

#include <gdk/gdk.h>

#include <algorithm>

namespace
{
// The place of a row in kFlags is also the index of its value in flags, so both must keep the same
// order and count.
struct Flag
{
    unsigned long code;
    bool initial;
};

// The flags in their stored order, with their defaults.
constexpr Flag kFlags[kivWindowAttributes::kFlagCount] = {
    {kivCode("isFl"), false}, {kivCode("metl"), false}, {kivCode("isUt"), false}, {kivCode("Modl"), false},
    {kivCode("mBar"), false}, {kivCode("Wcom"), true},  {kivCode("aupo"), true},  {kivCode("RszX"), true},
    {kivCode("RszY"), true},  {kivCode("Zoma"), true},  {kivCode("Clsa"), true},  {kivCode("Plai"), false},
    {kivCode("grBk"), false}, {kivCode("grBl"), false}, {kivCode("OZoo"), false}, {kivCode("MdiF"), false},
    {kivCode("Shet"), false}, {kivCode("Fram"), false}, {kivCode("ReDr"), false}, {kivCode("Mini"), true},
    {kivCode("noBk"), false},
};

// These are compile-time constants because Set and Get use them as case labels.
constexpr unsigned long kMinimumWidth = kivCode("MszX");
constexpr unsigned long kMinimumHeight = kivCode("MszY");
constexpr unsigned long kMaximumWidth = kivCode("XszX");
constexpr unsigned long kMaximumHeight = kivCode("XszY");
constexpr unsigned long kParent = kivCode("Pare");

// The size is the one measured before any step changed the rectangle.
bool Limit(int32_t start, int32_t& end, int32_t size, int32_t minimum, int32_t maximum)
{
    // Zero switches a limit off. The start edge stays put and only the end moves: start 100, size
    // 150 and minimum 200 give end 300.
    int32_t limited = size;
    if (minimum > 0 && minimum > limited)
        limited = minimum;
    if (maximum > 0 && maximum < size)
        limited = maximum;
    if (limited == size)
        return false;
    end = start + limited;
    return true;
}

unsigned Without(unsigned functions, GdkWMFunction taken)
{
    return functions & ~static_cast<unsigned>(taken);
}
}

// The functions are listed one by one instead of as GDK_FUNC_ALL, because with that bit set GDK
// takes the other bits as functions to remove, and Without could not simply clear them.
kivWindowStyle::kivWindowStyle()
    : hint(GDK_WINDOW_TYPE_HINT_NORMAL),
      functions(GDK_FUNC_RESIZE | GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_MAXIMIZE | GDK_FUNC_CLOSE)
{
}

kivWindowAttributes::kivWindowAttributes()
{
    for (size_t i = 0; i < kFlagCount; ++i)
        flags[i] = kFlags[i].initial;
}

// Returns -1 for a code that is no flag, which sends Set and Get on to the sizes and the parent.
int kivWindowAttributes::FlagIndex(unsigned long code)
{
    for (size_t i = 0; i < kFlagCount; ++i)
        if (kFlags[i].code == code)
            return static_cast<int>(i);
    return -1;
}

bool kivWindowAttributes::Set(unsigned long code, long value)
{
    const int flag = FlagIndex(code);
    if (flag >= 0)
    {
        flags[static_cast<size_t>(flag)] = value != 0;
        return true;
    }
    // A negative size becomes 0, which Limit reads as no limit. The parent code below is stored
    // from the unclamped value.
    const int32_t size = static_cast<int32_t>(std::clamp<long>(value, 0, INT32_MAX));
    switch (code)
    {
    case kMinimumWidth:
        minimum.h = size;
        return true;
    case kMinimumHeight:
        minimum.v = size;
        return true;
    case kMaximumWidth:
        maximum.h = size;
        return true;
    case kMaximumHeight:
        maximum.v = size;
        return true;
    case kParent:
        parentCode = value;
        return true;
    default:
        return false;
    }
}

// For an unknown code the result is false and out keeps its old content.
bool kivWindowAttributes::Get(unsigned long code, kivText& out) const
{
    const int flag = FlagIndex(code);
    if (flag >= 0)
    {
        out.Set(flags[static_cast<size_t>(flag)] ? "1" : "0");
        return true;
    }
    switch (code)
    {
    case kMinimumWidth:
        out.Set(static_cast<long>(minimum.h));
        return true;
    case kMinimumHeight:
        out.Set(static_cast<long>(minimum.v));
        return true;
    case kMaximumWidth:
        out.Set(static_cast<long>(maximum.h));
        return true;
    case kMaximumHeight:
        out.Set(static_cast<long>(maximum.v));
        return true;
    case kParent:
        out.Set(parentCode);
        return true;
    default:
        return false;
    }
}

// A code missing from the table reads as a flag that is off, so a mistyped code goes unnoticed
// here.
bool kivWindowAttributes::Has(unsigned long code) const
{
    const int flag = FlagIndex(code);
    return flag >= 0 && flags[static_cast<size_t>(flag)];
}

// In the order the classes override each other: document, floating, plain, tool, sheet.
kivWindowStyle kivWindowAttributes::StyleFor(bool sheetParent) const
{
    kivWindowStyle style;
    // One free axis is enough to make the window resizable; Constrain then holds the other axis to
    // its current size.
    const bool resizable = Has(kivCode("RszX")) || Has(kivCode("RszY"));
    style.resizable = resizable;
    style.deletable = Has(kivCode("Clsa"));
    style.modal = Has(kivCode("Modl"));
    if (!style.deletable)
        style.functions = Without(style.functions, GDK_FUNC_CLOSE);
    if (!resizable)
        style.functions = Without(style.functions, GDK_FUNC_RESIZE);
    if (!resizable || !Has(kivCode("Zoma")))
        style.functions = Without(style.functions, GDK_FUNC_MAXIMIZE);
    if (!Has(kivCode("Mini")))
        style.functions = Without(style.functions, GDK_FUNC_MINIMIZE);
    if (Has(kivCode("isFl")))
    {
        style.hint = GDK_WINDOW_TYPE_HINT_UTILITY;
        style.keepAbove = true;
    }
    // Plain starts again from a fresh style, which drops the hint and keepAbove set for a floating
    // window. Only modal is carried over.
    if (Has(kivCode("Plai")))
    {
        const bool modal = style.modal;
        style = kivWindowStyle();
        style.decorated = false;
        style.deletable = false;
        style.resizable = false;
        style.modal = modal;
        style.functions = GDK_FUNC_MOVE;
    }
    // This has to follow the plain step, whose reset would otherwise lose the hint.
    if (Has(kivCode("isUt")))
        style.hint = GDK_WINDOW_TYPE_HINT_UTILITY;
    // A sheet overrides the hint, keepAbove and functions of every class before it, but leaves
    // decorated and modal alone, so a plain sheet stays undecorated.
    if (Has(kivCode("Shet")) || sheetParent)
    {
        style.hint = GDK_WINDOW_TYPE_HINT_DIALOG;
        style.transient = true;
        style.keepAbove = false;
        style.deletable = false;
        style.resizable = false;
        style.functions = GDK_FUNC_MOVE;
    }
    return style;
}

// Returns true when proposed was rewritten. Left and top are never moved.
bool kivWindowAttributes::Constrain(kivRect& proposed, const kivRect& current) const
{
    const int32_t width = proposed.width();
    const int32_t height = proposed.height();
    bool changed = false;
    // With left 100, a current width of 300 and a proposed width of 500, right goes back to 400.
    if (!Has(kivCode("RszX")) && width != current.width())
    {
        proposed.right = proposed.left + current.width();
        changed = true;
    }
    if (!Has(kivCode("RszY")) && height != current.height())
    {
        proposed.bottom = proposed.top + current.height();
        changed = true;
    }
    changed |= Limit(proposed.left, proposed.right, width, minimum.h, maximum.h);
    changed |= Limit(proposed.top, proposed.bottom, height, minimum.v, maximum.v);
    return changed;
}
