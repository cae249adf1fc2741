/*
 * Checks the window manager of a test application on a real GTK display. One test compares its
 * bounds with the work area; the other hides and shows floating windows and looks windows up by
 * focus and by native handle. The test makes the GTK windows itself and hands them to the window
 * objects, so it must also destroy them, after the application has exited.
 */
#include "kivUiDisplay.h"

#include "WindowTestApplication.h"

#include "GtkWindowTest.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

using namespace wintest;

namespace
{
using DisplayTest = windowtest::GtkDisplayTest;

TEST_F(DisplayTest, TheManagersBoundsAreTheDisplaysWorkArea)
{
    TestApplication app;
    ASSERT_TRUE(app.Init());
    const kivRect& bounds = app.Manager()->GetGloBounds();
    EXPECT_TRUE(bounds.isEqual(0, 0, 1280, 1024))
        << bounds.left << "," << bounds.top << "," << bounds.right << "," << bounds.bottom;
    EXPECT_EQ(app.Manager()->GetLocBounds().width(), 1280);
    app.Exit();
}

TEST_F(DisplayTest, FloatingWindowsHideAndComeBackUnlessTheyWereHiddenBefore)
{
    TestApplication app;
    ASSERT_TRUE(app.Init());
    // The isFl attribute sets these two windows apart from the document window, whose text lacks
    // it.
    const kivText floating("<kiv><content><name>flot</name><attributes><attribute><name>isFl</name>"
                           "<value>1</value></attribute></attributes></content></kiv>");
    auto* shown = dynamic_cast<TestWindow*>(app.CreateWindowFromText(floating));
    auto* hidden = dynamic_cast<TestWindow*>(app.CreateWindowFromText(floating));
    auto* document =
        dynamic_cast<TestWindow*>(app.CreateWindowFromText(kivText("<kiv><content><name>docu</name></content></kiv>")));
    ASSERT_TRUE(shown && hidden && document);
    GtkWidget* natives[3];
    TestWindow* windows[3] = {shown, hidden, document};
    for (int i = 0; i < 3; ++i)
    {
        natives[i] = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        windows[i]->nativeWindow = natives[i];
        gtk_widget_show(natives[i]);
    }
    shown->Show();
    document->Show();
    // Every native window was shown in the loop; this one is hidden again so that it is already
    // out of sight when the floating windows are hidden.
    gtk_widget_hide(natives[1]);

    app.Manager()->HideFloatingWindows();
    EXPECT_FALSE(gtk_widget_get_visible(natives[0]));
    EXPECT_TRUE(gtk_widget_get_visible(natives[2])) << "document windows stay";
    // Must restore just the windows that HideFloatingWindows took away, which means the manager
    // has to remember which of them were visible.
    app.Manager()->ShowFloatingWindows();
    EXPECT_TRUE(gtk_widget_get_visible(natives[0]));
    EXPECT_FALSE(gtk_widget_get_visible(natives[1])) << "it was not shown before";

    app.Manager()->SetFocus(shown);
    EXPECT_EQ(app.Manager()->GetFrontWindow(false), shown);
    EXPECT_EQ(app.Manager()->FindWindowByRef(natives[2]), document);
    app.Exit();
    // The window objects hold these handles until the application exits, so destroying them
    // earlier would leave dangling pointers.
    for (GtkWidget* native : natives)
        gtk_widget_destroy(native);
}
}
