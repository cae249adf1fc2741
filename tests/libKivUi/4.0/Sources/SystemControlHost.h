#pragma once
// A window for the native-control tests: a GtkWindow with the GtkFixed that windows
// hold their layouts in, seen by the tree
// as a window ('iWin') whose native container is the GtkFixed, as the framework's
// windows answer. It writes the named hits and focus moves that reach it into a journal.
#include "GtkWindowTest.h"
#include "UiTestApplication.h"
#include "WindowTestApplication.h"
#include "kivUbo.h"
#include "kivUiFixedLayout.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace controltest
{
// Where the window's content lies on the screen: without a window manager GTK places
// it exactly.
constexpr int kWindowX = 60, kWindowY = 40;
constexpr int kWindowWidth = 400, kWindowHeight = 300;

class ControlHost : public kivUbo
{
public:
    ControlHost()
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), kWindowWidth, kWindowHeight);
        gtk_window_move(GTK_WINDOW(window), kWindowX, kWindowY);
        fixed = kivUiFixedLayout::New(false);
        gtk_container_add(GTK_CONTAINER(window), fixed);
        SetVisible(true, false);
        SetBounds(0, 0, kWindowWidth, kWindowHeight);
    }
    ~ControlHost() override { gtk_widget_destroy(window); }

    unsigned long GetName() const override { return kivCode("iWin"); }
    bool HasChilds() override { return true; }
    void* GetNativeContainerRef() override { return fixed; }
    void OnHitName(unsigned long name) override
    {
        journal.push_back("hit " + uitest::CodeText(name));
        kivUbo::OnHitName(name);
    }
    void FocusToNextSelectable() override { journal.push_back("next field"); }

    // The journal entries equal to the text.
    size_t Count(const std::string& entry) const
    {
        size_t count = 0;
        for (const std::string& seen : journal)
            count += seen == entry;
        return count;
    }

    GtkWidget* window = nullptr;
    GtkWidget* fixed = nullptr;
    std::vector<std::string> journal;
};

// One host window per test, its controls made through the application's class factory.
class SystemControlTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        ASSERT_TRUE(app.Init());
        host = new ControlHost;
        host->SetApplication(&app);
    }

    void TearDown() override
    {
        host->Exit();
        delete host;
        app.Exit();
    }

    // A visible control of the kind, made, created and opened in the host.
    kivUbo* Add(const char* kind, const char* name, const kivRect& bounds, const char* text = "")
    {
        kivUbo* made = host->CreateAndAdd(kivText(kind).ToSignature(), kivText(name).ToSignature(), bounds.left,
                                          bounds.top, bounds.width(), bounds.height(), 0, 0, text, true);
        EXPECT_NE(made, host->GetDummy()) << kind;
        return made;
    }

    // Creates and opens a control made (and set up) in the host.
    static void Run(kivUbo* control)
    {
        control->Create();
        control->AfterCreate();
        control->OnOpen();
    }

    static GtkWidget* Native(kivUbo* control) { return static_cast<GtkWidget*>(control->GetNativeContainerRef()); }

    // Shows the window and waits until it is on the screen, laid out, and has the keyboard.
    void Open()
    {
        gtk_widget_show_all(host->window);
        ASSERT_TRUE(windowtest::RunUntil([&] { return gtk_widget_get_mapped(host->window); }));
        gdk_window_focus(gtk_widget_get_window(host->window), GDK_CURRENT_TIME);
        ASSERT_TRUE(windowtest::RunUntil([&] { return gtk_window_is_active(GTK_WINDOW(host->window)); }));
        // Lets the first focus change pass before the test's own input.
        ASSERT_TRUE(windowtest::RunProgram({"xdotool", "key", "shift"}));
        for (int i = 0; i < 50; ++i)
            g_main_context_iteration(nullptr, FALSE);
    }

    // Waits until the control is drawn at its place, then clicks its point (x, y).
    bool ClickAt(kivUbo* control, int x, int y, const char* button = "1")
    {
        GtkWidget* widget = Native(control);
        if (!windowtest::RunUntil(
                [&] { return gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_width(widget) > 1; }))
            return false;
        // Within a pane, which has a GDK window of its own, allocations count from the pane.
        gint left = 0, top = 0;
        gtk_widget_translate_coordinates(widget, host->window, 0, 0, &left, &top);
        return windowtest::RunProgram({"xdotool", "mousemove", std::to_string(kWindowX + left + x),
                                       std::to_string(kWindowY + top + y), "click", button});
    }

    bool Click(kivUbo* control, const char* button = "1")
    {
        return ClickAt(control, control->GetWidth() / 2, control->GetHeight() / 2, button);
    }

    // Runs the GTK loop until the host's journal holds the entry count times.
    bool Until(const std::string& entry, size_t count = 1)
    {
        return windowtest::RunUntil([&] { return host->Count(entry) >= count; });
    }

    wintest::TestApplication app;
    ControlHost* host = nullptr;
};
}
