// The talk hot key's latency: from a key press that another X client makes through XTEST
// to the engine's TalkStart, through the grab, GDK's event filter, the controller and
// the main panel, on a virtual display. Its yardstick, in the same run, is one pass of
// the GLib main loop for an ordinary key: the same XTEST press reaching the key-press
// handler of a focused GTK window. The main panel is the real one, built from the
// client's resources, with a recording engine that notes the time of TalkStart.
#include "Figures.h"
#include "HeadlessMainPanel.h"
#include "RecordingClient.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"
#include "X11KeyGrab.h"
#include "XTestKeyboard.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kPresses = 300;
constexpr const char* kHotKey = "F6";
constexpr const char* kOrdinaryKey = "a";

// The engine, noting when the panel asks it to talk and to stop.
class TimedClient : public RecordingClient
{
public:
    void TalkStart() override
    {
        started = Clock::now();
        ++starts;
        RecordingClient::TalkStart();
    }
    void TalkEnd() override
    {
        ++ends;
        RecordingClient::TalkEnd();
    }

    Clock::time_point started;
    int starts = 0, ends = 0;
};

gboolean NoteLate(gpointer flag)
{
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Runs the main loop, as the program does, until done answers true; false after 10 s.
bool RunLoopUntil(const std::function<bool()>& done)
{
    bool late = false;
    const guint guard = g_timeout_add_seconds(10, NoteLate, &late);
    while (!done() && !late)
        g_main_context_iteration(nullptr, TRUE);
    if (!late)
        g_source_remove(guard);
    return !late;
}

// Seconds from the press to `reached` (the time the receiving end noted), once its
// count went up; the key is released and its release awaited before the next press.
double PressLatency(XTestKeyboard& keyboard, const char* key, const int& count, const Clock::time_point& reached,
                    const int& releases)
{
    const int before = count, releasedBefore = releases;
    const Clock::time_point pressed = Clock::now();
    keyboard.Press(key);
    if (!RunLoopUntil([&] { return count > before; }))
        return -1;
    const double seconds = std::chrono::duration<double>(reached - pressed).count();
    keyboard.Release(key);
    if (!RunLoopUntil([&] { return releases > releasedBefore; }))
        return -1;
    return seconds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A focused GTK window that notes its key presses and releases.
struct OrdinaryWindow
{
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        auto& window = *static_cast<OrdinaryWindow*>(data);
        if (event->type == GDK_KEY_PRESS)
        {
            window.pressed = Clock::now();
            ++window.presses;
        }
        else
            ++window.releases;
        return TRUE;
    }

    bool Open()
    {
        widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(widget), 200, 100);
        g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKey), this);
        g_signal_connect(widget, "key-release-event", G_CALLBACK(OnKey), this);
        gtk_widget_show(widget);
        if (!RunLoopUntil([&] { return gtk_widget_get_mapped(widget) != FALSE; }))
            return false;
        GdkWindow* native = gtk_widget_get_window(widget);
        // No window manager gives the focus on a bare X server.
        XSetInputFocus(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native), RevertToParent, CurrentTime);
        return RunLoopUntil([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(widget)) != FALSE; });
    }

    GtkWidget* widget = nullptr;
    Clock::time_point pressed;
    int presses = 0, releases = 0;
};

// Prints the figure; false when the panel or the window did not come up or a press
// went unheard.
bool MeasureHotKey(XTestKeyboard& keyboard)
{
    auto* engine = new TimedClient;
    engine->settings["ui.talkhotkey"] = "f6";
    HeadlessMainPanel mainPanel(engine);
    OrdinaryWindow window;
    if (!mainPanel.Panel() || !window.Open())
    {
        std::fprintf(stderr, "no panel or no focused GTK window: %s\n", mainPanel.Error().c_str());
        return false;
    }

    // Taken in turns, so that the load of the machine weighs on both alike.
    std::vector<double> hotKey, loop;
    for (int i = 0; i < kPresses; ++i)
    {
        const double toTalk = PressLatency(keyboard, kHotKey, engine->starts, engine->started, engine->ends);
        const double toHandler = PressLatency(keyboard, kOrdinaryKey, window.presses, window.pressed, window.releases);
        if (toTalk < 0 || toHandler < 0)
        {
            std::fprintf(stderr, "a press went unheard: %d talk starts, %d key presses (is %s grabbed?)\n",
                         engine->starts, window.presses, kHotKey);
            return false;
        }
        hotKey.push_back(toTalk);
        loop.push_back(toHandler);
    }

    const double hotKeyMedian = Median(hotKey), loopMedian = Median(loop);
    std::printf("median of %d presses: hot key to TalkStart %.1f us, ordinary key to a GTK handler %.1f us\n", kPresses,
                hotKeyMedian * 1e6, loopMedian * 1e6);
    PrintFigure("hotkey_latency_over_loop", hotKeyMedian / loopMedian, "x");

    gtk_widget_destroy(window.widget);
    return true;
}
}

int main()
{
    TempFolder home(true);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("VOKERI_RESOURCES", VOKERI_RESOURCES_BUILT, 1);
    VirtualDisplay display;
    X11KeyGrab::PreferX11Backend();
    if (!display.Running() || !gtk_init_check(nullptr, nullptr))
    {
        std::fprintf(stderr, "no virtual display: %s\n", display.Error().c_str());
        return 1;
    }
    XTestKeyboard keyboard(display.Name());
    return keyboard.Opened() && MeasureHotKey(keyboard) ? 0 : 1;
}
