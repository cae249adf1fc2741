/*
 * Opens a real GTK window with native controls at given bounds and checks where GTK puts them and
 * what reaches the screen. Controls are added to the host first and the window is opened
 * afterwards; from then on the tests wait in the main loop, because allocation and drawing happen
 * there. Allocations answer for sizes and clipping, while the progress bar is judged from
 * screenshots, by comparing points along it with the colour of its empty trough.
 */
#include "kivUiFixedLayout.h"

#include "SystemControlHost.h"
#include "TempFolder.h"
#include "kivUiEventsBase.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <vector>

using controltest::kWindowX;
using controltest::kWindowY;
using controltest::SystemControlTest;
using windowtest::Rgb;
using windowtest::RunUntil;
using windowtest::Screenshot;

namespace
{
GtkWidget* Outer(kivUbo* control)
{
    // The cast is unchecked, so only a control built on kivUiEventsBase may be passed in.
    return static_cast<kivUiEventsBase*>(control)->GetNativeControlRef();
}

bool AllocatedAs(GtkWidget* widget, const kivRect& bounds)
{
    // Allocations arrive while the main loop runs, so the comparison is repeated until it holds or
    // the wait gives up. The mapped test keeps a widget that is not shown from passing on its
    // numbers alone.
    return RunUntil([&] {
        GtkAllocation place;
        gtk_widget_get_allocation(widget, &place);
        return gtk_widget_get_mapped(widget) && place.x == bounds.left && place.y == bounds.top &&
               place.width == bounds.width() && place.height == bounds.height();
    });
}

kivUbo* Pane(kivUbo* parent, const char* name, const kivRect& bounds)
{
    // The pane gets its bounds and visibility before Create, and the later stages follow in order,
    // since this helper takes the item through the creation steps itself instead of using
    // CreateAndAdd.
    kivUbo* pane = parent->CreateSubItemNamed(kivCode("iSco"), kivText(name).ToSignature());
    pane->SetPositionAndSize(bounds.left, bounds.top, bounds.width(), bounds.height());
    pane->SetVisible(true, false);
    pane->Create();
    pane->AfterCreate();
    pane->OnOpen();
    return pane;
}
}

// Skinned layouts give controls smaller sizes than the theme would: they take them.
TEST_F(SystemControlTest, EveryNativeControlTakesExactlyItsLayoutBounds)
{
    const struct
    {
        const char* kind;
        kivRect bounds;
    } cases[] = {
        {"iSbt", kivRect(10, 10, 70, 28)},   {"iSpu", kivRect(10, 40, 110, 58)},   {"iSck", kivRect(10, 70, 24, 84)},
        {"iSrd", kivRect(40, 70, 54, 84)},   {"iSet", kivRect(10, 100, 110, 118)}, {"iSpb", kivRect(10, 130, 110, 140)},
        {"iSst", kivRect(10, 150, 60, 164)}, {"iSsc", kivRect(200, 10, 212, 110)},
    };
    std::vector<kivUbo*> controls;
    // All kinds stand side by side in one window, so a control that takes more than its share
    // would show up in the window's size below as well.
    for (const auto& c : cases)
        controls.push_back(Add(c.kind, "ctrl", c.bounds, "Text"));
    ASSERT_NO_FATAL_FAILURE(Open());
    for (size_t i = 0; i < controls.size(); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.kind);
        GtkWidget* widget = Native(controls[i]);
        ASSERT_NE(widget, nullptr);
        GtkAllocation place;
        gtk_widget_get_allocation(widget, &place);
        EXPECT_TRUE(AllocatedAs(widget, c.bounds))
            << place.x << "," << place.y << " " << place.width << "x" << place.height;
    }
    gint width = 0, height = 0;
    // A GTK window grows when its content asks for more than it has, so an unchanged size shows
    // that the controls' own wishes do not get through.
    gtk_window_get_size(GTK_WINDOW(host->window), &width, &height);
    EXPECT_EQ(width, controltest::kWindowWidth);
    EXPECT_EQ(height, controltest::kWindowHeight);
}

TEST_F(SystemControlTest, APaneKeepsItsBoundsAndClipsWhatLiesOutside)
{
    const kivRect paneBounds(20, 20, 220, 80);
    kivUbo* pane = Pane(host, "list", paneBounds);
    // The content is 400 high in a pane of 60, and the button at y 300 lies wholly below the
    // visible part. Neither may stretch the outer pane.
    kivUbo* row = Pane(pane, "rows", kivRect(0, 0, 200, 400));
    kivUbo* button = pane->CreateAndAdd(kivCode("iSbt"), kivCode("push"), 10, 300, 100, 18, 0, 0, "Low", true);
    ASSERT_NE(button, pane->GetDummy());
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(AllocatedAs(Outer(pane), paneBounds));
    EXPECT_TRUE(AllocatedAs(Outer(row), kivRect(0, 0, 200, 400))) << "the inner pane keeps its own size";
    GdkWindow* clip = gtk_widget_get_window(Outer(pane));
    ASSERT_NE(clip, gtk_widget_get_window(host->window)) << "the pane clips through a window of its own";
    // The clipping window has the pane's height, 80 - 20 = 60, and not that of the 400-high
    // content.
    EXPECT_EQ(gdk_window_get_height(clip), 60);
    gint width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(host->window), &width, &height);
    EXPECT_EQ(height, controltest::kWindowHeight) << "the window does not grow to the pane's content";
}

// A meter as thin as the audio test's: its fill shows on the screen and follows the value.
TEST_F(SystemControlTest, AThinProgressBarDrawsItsFillAcrossItsValuesShare)
{
    const kivRect bounds(130, 194, 340, 204);
    kivUbo* bar = Add("iSpb", "lvin", bounds);
    bar->SetAttribute(kivCode("Nani"), 1L);
    ASSERT_NO_FATAL_FAILURE(Open());
    TempFolder temp;
    const std::string file = temp / "bar.png";
    // GTK draws the trough, as high as the theme makes it, along the bar's bottom.
    const int row = kWindowY + bounds.bottom - 2;
    // Turns a percentage of the bar's width into a point on the screen: 50 gives 130 + 210 * 50 /
    // 100 = 235 from the window's left edge. A negative one lands outside, -2 being 4 pixels left
    // of the bar.
    auto at = [&](const Screenshot& shot, int percent) {
        return shot.At(kWindowX + bounds.left + bounds.width() * percent / 100, row);
    };
    // The empty trough's colour, once the bar is on the screen.
    Rgb trough;
    // Three equal points would also match a bare window; the point left of the bar has to differ
    // before their colour counts as the trough's. Each try stores the colour anew, so the last
    // try's value remains.
    ASSERT_TRUE(RunUntil([&] {
        // Drawing requests have to reach the display server before the screen is captured.
        gdk_display_sync(gdk_display_get_default());
        Screenshot shot(file);
        if (!shot.Taken())
            return false;
        trough = at(shot, 50);
        return at(shot, 5) == trough && at(shot, 95) == trough && !(at(shot, 50) == at(shot, -2));
    })) << "no empty trough drawn";
    const struct
    {
        long value;
        std::vector<int> filled, empty; // points along the bar, in percent of its width
    } cases[] = {{50, {3, 25, 45}, {55, 75, 97}}, {100, {3, 50, 97}, {}}, {20, {3, 15}, {25, 50, 97}}};
    // The values go to the same bar in turn, 50, 100 and 20, so the fill has to shrink as well as
    // grow.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        bar->SetValue(c.value);
        const bool drawn = RunUntil([&] {
            gdk_display_sync(gdk_display_get_default());
            Screenshot shot(file);
            if (!shot.Taken())
                return false;
            for (int percent : c.filled)
                if (at(shot, percent) == trough)
                    return false;
            for (int percent : c.empty)
                if (!(at(shot, percent) == trough))
                    return false;
            return true;
        });
        EXPECT_TRUE(drawn) << "the fill does not cover the value's share of the bar";
    }
}
