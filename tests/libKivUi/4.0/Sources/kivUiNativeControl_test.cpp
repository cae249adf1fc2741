// Native controls drawn only whole: an area of the window uncovered by another window
// redraws the whole of such a control it meets, and only the uncovered part of others.
#include "GtkWindowTest.h"
#include "kivUiFixedLayout.h"
#include "kivUiNativeControl.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <optional>
#include <ostream>

namespace
{
constexpr int kWindowX = 60, kWindowY = 40;
const kivRect kWholeBounds(20, 20, 180, 140);
const kivRect kPlainBounds(220, 20, 380, 140);

struct Area
{
    int x, y, width, height;
    bool operator==(const Area& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

std::ostream& operator<<(std::ostream& out, const std::optional<Area>& area)
{
    if (!area)
        return out << "not drawn";
    return out << area->x << "," << area->y << " " << area->width << "x" << area->height;
}

// The part of itself a control last drew, in its own coordinates.
gboolean RecordClip(GtkWidget*, cairo_t* context, gpointer drawn)
{
    GdkRectangle clip;
    if (gdk_cairo_get_clip_rectangle(context, &clip))
        *static_cast<std::optional<Area>*>(drawn) = Area{clip.x, clip.y, clip.width, clip.height};
    return FALSE;
}

class NativeControlDrawingTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
        gtk_window_move(GTK_WINDOW(window), kWindowX, kWindowY);
        fixed = kivUiFixedLayout::New(false);
        gtk_container_add(GTK_CONTAINER(window), fixed);
        // Marked before its window exists: kept once it is realized.
        Place(whole, kWholeBounds, wholeDrawn);
        whole.DrawOnlyWhole();
        Place(plain, kPlainBounds, plainDrawn);
        gtk_widget_show_all(window);
        ASSERT_TRUE(windowtest::RunUntil([&] { return wholeDrawn && plainDrawn; })) << "the window is drawn";
    }

    void TearDown() override
    {
        gtk_widget_destroy(window);
        GtkDisplayTest::TearDown();
    }

    void Place(kivUiNativeControl& control, const kivRect& bounds, std::optional<Area>& drawn)
    {
        GtkWidget* area = gtk_drawing_area_new();
        g_signal_connect(area, "draw", G_CALLBACK(RecordClip), &drawn);
        ASSERT_TRUE(control.Put(area, fixed, bounds));
        control.SetVisible(true);
    }

    // Another program's window over the area of the window's content, closed again: the
    // system asks the window to draw the area anew.
    bool Uncover(const Area& area)
    {
        wholeDrawn.reset();
        plainDrawn.reset();
        GtkWidget* over = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_widget_set_size_request(over, area.width, area.height);
        gtk_window_move(GTK_WINDOW(over), kWindowX + area.x, kWindowY + area.y);
        gtk_widget_show(over);
        const bool shown = windowtest::RunUntil([&] { return gtk_widget_get_mapped(over); });
        gdk_display_sync(gdk_display_get_default());
        gtk_widget_destroy(over);
        return shown && windowtest::RunUntil([&] { return wholeDrawn || plainDrawn; });
    }

    GtkWidget* window = nullptr;
    GtkWidget* fixed = nullptr;
    kivUiNativeControl whole, plain;
    std::optional<Area> wholeDrawn, plainDrawn;
};

TEST_F(NativeControlDrawingTest, AnUncoveredPartRedrawsTheWholeOfAControlDrawnOnlyWhole)
{
    const Area all{0, 0, kWholeBounds.width(), kWholeBounds.height()};
    const struct
    {
        const char* name;
        Area uncovered; // in the window's content
        std::optional<Area> whole, plain;
    } cases[] = {
        {"a part of the whole control", {40, 40, 50, 30}, all, std::nullopt},
        {"its corner and the plain control's", {150, 100, 100, 30}, all, Area{0, 80, 30, 30}},
        {"beside it, on the plain control", {240, 30, 40, 40}, std::nullopt, Area{20, 10, 40, 40}},
        {"all of it", {20, 20, 160, 120}, all, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Uncover(c.uncovered)) << "the window draws the uncovered area";
        EXPECT_EQ(wholeDrawn, c.whole);
        EXPECT_EQ(plainDrawn, c.plain);
    }
}

// The toplevel outlives the control: its list keeps the control only weakly.
TEST_F(NativeControlDrawingTest, AControlDrawnOnlyWholeMayGoBeforeItsWindow)
{
    whole.Destroy();
    // The first takes in the redraw of the place the control left.
    ASSERT_TRUE(Uncover({150, 100, 100, 30}));
    ASSERT_TRUE(Uncover({150, 100, 100, 30}));
    EXPECT_EQ(plainDrawn, (Area{0, 80, 30, 30}));
}
} // namespace
