#pragma once
#include "kivRect.h"
#include "kivText.h"

#include <array>

// How a window's attributes show on a GtkWindow: what the window manager is told the
// window is (type hint), and which of its decorations and functions it has. The hint is
// a GdkWindowTypeHint and the functions a set of GdkWMFunction bits, kept as plain
// numbers so that this header needs no GDK.
struct kivWindowStyle
{
    kivWindowStyle();

    int hint;
    bool decorated = true;
    bool deletable = true; // close box
    bool resizable = true;
    bool modal = false;
    bool keepAbove = false; // floating windows stay above the documents
    bool transient = false; // sheets stand over their parent window
    // Each function offered, without GDK_FUNC_ALL (which would turn the set round).
    unsigned functions;
};

// The four-character window attributes: 21 flags, the size limits of user resizing and
// the parent code. Any non-zero value turns a flag on. UI thread only.
class kivWindowAttributes
{
public:
    kivWindowAttributes();

    // False for a code that is no window attribute.
    bool Set(unsigned long code, long value);
    bool Get(unsigned long code, kivText& out) const;
    bool Has(unsigned long code) const;

    // The look the flags give a window, which is a sheet when it has a sheet parent.
    kivWindowStyle StyleFor(bool sheetParent) const;
    // Keeps a proposed size within the fixed directions and the limits, measured
    // against the current rectangle; true when the proposal was changed.
    bool Constrain(kivRect& proposed, const kivRect& current) const;

    const kivPoint& MinimumSize() const { return minimum; }
    const kivPoint& MaximumSize() const { return maximum; }

    static constexpr size_t kFlagCount = 21;

private:
    // The flag's place in the table; -1 for no flag.
    static int FlagIndex(unsigned long code);

    std::array<bool, kFlagCount> flags{};
    kivPoint minimum; // 0 = no limit
    kivPoint maximum; // 0 = no limit
    long parentCode = 0;
};
