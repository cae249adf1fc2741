#pragma once
// Tools for tests that open GTK windows on a VirtualDisplay: run the GTK loop until
// something happens (with a deadline, never a fixed sleep), run xdotool and friends,
// and read screen pixels from a screenshot. GTK runs on the test's main thread.
#include "ChildProcess.h"
#include "VirtualDisplay.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace windowtest
{
constexpr gint64 kWaitMicroseconds = 10 * G_USEC_PER_SEC;

// Runs the GTK loop until done answers true or ten seconds have passed.
template <typename Done>
bool RunUntil(Done done)
{
    const gint64 deadline = g_get_monotonic_time() + kWaitMicroseconds;
    while (!done())
    {
        if (g_get_monotonic_time() > deadline)
            return false;
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(1000);
    }
    return true;
}

// Runs a program to its end (stopped after a minute); true when it exited with status 0.
inline bool RunProgram(std::vector<std::string> arguments)
{
    ChildProcess::Options options;
    options.arguments = std::move(arguments);
    ChildProcess program(std::move(options));
    return program.Started() && program.WaitForExit(60) && program.ExitedCleanly();
}

// An 8-bit RGB screen pixel.
struct Rgb
{
    guchar red = 0, green = 0, blue = 0;
    bool operator==(const Rgb& other) const { return red == other.red && green == other.green && blue == other.blue; }
};

// A screenshot of the whole screen (`import -window root`); empty when it failed.
class Screenshot
{
public:
    explicit Screenshot(const std::string& file)
    {
        if (RunProgram({"import", "-window", "root", file}))
            pixels = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
    }
    ~Screenshot()
    {
        if (pixels)
            g_object_unref(pixels);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Taken() const { return pixels != nullptr; }
    Rgb At(int x, int y) const
    {
        const guchar* pixel = gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) +
                              x * gdk_pixbuf_get_n_channels(pixels);
        return Rgb{pixel[0], pixel[1], pixel[2]};
    }

private:
    GdkPixbuf* pixels = nullptr;
};

// One Xvfb and one GTK for the whole program: GTK binds to the first display it opens
// and does not start afresh on another once that one is closed. The first suite that
// needs them starts them; the end of the program's tests closes GDK's display and stops
// the server (a GoogleTest environment, which GoogleTest deletes).
class ProgramDisplay : public ::testing::Environment
{
public:
    static ProgramDisplay& Get()
    {
        if (!shared)
        {
            shared = new ProgramDisplay;
            ::testing::AddGlobalTestEnvironment(shared);
        }
        return *shared;
    }

    void TearDown() override
    {
        if (gtkReady)
            gdk_display_close(gdk_display_get_default());
        gtkReady = false;
        delete display;
        display = nullptr;
    }

    VirtualDisplay* display = nullptr;
    bool gtkReady = false;

private:
    ProgramDisplay()
    {
        // No accessibility bus on a test machine: GTK would look for one over D-Bus.
        setenv("NO_AT_BRIDGE", "1", 1);
        display = new VirtualDisplay;
        gtkReady = display->Running() && gtk_init_check(nullptr, nullptr);
    }

    static inline ProgramDisplay* shared = nullptr;
};

// A suite fixture on the program's display. Each test fails at once when Xvfb or GTK
// did not start. Any fixture can be the base; its own set-up runs once GTK is there.
template <typename Base = ::testing::Test>
class GtkDisplayTestOn : public Base
{
protected:
    static void SetUpTestSuite()
    {
        ProgramDisplay& shared = ProgramDisplay::Get();
        display = shared.display;
        gtkReady = shared.gtkReady;
    }

    // The display stays for the program's next suites.
    static void TearDownTestSuite() {}

    void SetUp() override
    {
        ASSERT_TRUE(display->Running()) << display->Error();
        ASSERT_TRUE(gtkReady) << "gtk_init_check failed on " << display->Name();
        Base::SetUp();
    }

    // Windows closed for good exit from the loop: they do before the test's objects go,
    // not inside a later test's loop.
    void TearDown() override
    {
        while (g_main_context_iteration(nullptr, FALSE))
        {
        }
        Base::TearDown();
    }

    static inline VirtualDisplay* display = nullptr;
    static inline bool gtkReady = false;
};

class GtkDisplayTest : public GtkDisplayTestOn<>
{
};
}
