// vokeri: the desktop client.
#include "Application/ClientApplication.h"
#include "X11KeyGrab.h"

#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv)
{
    // Diagnostics are lines on standard output: each one is out as soon as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The talk hot key grabs keys of the X server.
    X11KeyGrab::PreferX11Backend();
    if (!gtk_init_check(&argc, &argv))
    {
        const char* display = g_getenv("DISPLAY");
        std::fprintf(stderr, "vokeri: cannot open the display \"%s\"\n", display ? display : "");
        return 1;
    }
    auto* application = new VokeriApplication::ClientApplication;
    const int result = application->Main(argc, argv);
    delete application;
    return result;
}
