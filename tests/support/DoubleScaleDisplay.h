#pragma once
// Include after gtest: the X11 headers define macros (None, Bool) that clash with it.
#include <gdk/gdkx.h>

namespace windowtest
{
// The display at two device pixels a pixel while it lives, as GDK_SCALE=2 sets it.
class DoubleScaleDisplay
{
public:
    DoubleScaleDisplay() { gdk_x11_display_set_window_scale(gdk_display_get_default(), 2); }
    ~DoubleScaleDisplay() { gdk_x11_display_set_window_scale(gdk_display_get_default(), 1); }
    DoubleScaleDisplay(const DoubleScaleDisplay&) = delete;
    DoubleScaleDisplay& operator=(const DoubleScaleDisplay&) = delete;
};
}
