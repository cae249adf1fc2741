// The desktop client's figures, each beside a minimal GTK 3 program opening one window
// on the same virtual display: start-up to the first mapped window, resident memory
// once logged in, and the CPU of the logged-in idle client over 10 s.
#include "DesktopProgram.h"
#include "Figures.h"
#include "StandInProcess.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using desktop::Clock;
using desktop::Program;
using desktop::ReadAll;

// Seconds from the program's start to the first window mapped on the display; the
// program keeps running. Negative when none came within 60 s.
double SecondsToFirstWindow(const std::vector<std::string>& arguments, const std::string& log,
                            std::unique_ptr<Program>& program)
{
    ::Display* x = XOpenDisplay(nullptr);
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
    const auto start = Clock::now();
    program = std::make_unique<Program>(arguments, log);
    const auto deadline = start + std::chrono::seconds(60);
    double seconds = -1;
    while (Clock::now() < deadline && seconds < 0)
    {
        while (XPending(x))
        {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == MapNotify && seconds < 0)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    XCloseDisplay(x);
    return seconds;
}

long ResidentKilobytes(pid_t pid)
{
    const std::string status = ReadAll("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + 6);
}

// User and system CPU time of the process, in seconds.
double CpuSeconds(pid_t pid)
{
    const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
    {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15)
            stime = std::atol(field.c_str());
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
}

int main()
{
    const TempFolder folder(true);
    setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    VirtualDisplay display;
    StandInProcess standIn(VOKERI_STANDIN_PATH);
    if (!display.Running() || !standIn.Start())
    {
        std::fprintf(stderr, "no virtual display or no stand-in: %s\n", standIn.Error().c_str());
        return 1;
    }
    const std::string preferences = folder / "preferences.xml";
    std::ofstream(preferences) << "<settings>\r\n<archive>\r\n<item>\r\n<name>private.webapi.host</name>\r\n"
                                  "<data>127.0.0.1</data>\r\n</item>\r\n<item>\r\n<name>private.webapi.port</name>\r\n"
                                  "<data>"
                               << standIn.Port() << "</data>\r\n</item>\r\n</archive>\r\n</settings>\r\n";

    std::unique_ptr<Program> yardstick;
    const double gtkStart = SecondsToFirstWindow({VOKERI_GTK_WINDOW_PATH}, folder / "gtk.log", yardstick);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long gtkMemory = ResidentKilobytes(yardstick->Pid());
    yardstick.reset();

    std::unique_ptr<Program> client;
    const double clientStart = SecondsToFirstWindow(
        {VOKERI_PROGRAM, "-prefspath", preferences, "-user", "bob", "-pass", "builder"}, folder / "client.log",
        client);
    if (gtkStart <= 0 || clientStart <= 0 || !client->WaitForLine("On the air"))
    {
        std::fprintf(stderr, "the client did not come up: %s\n", client->Output().c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the log-in's own work settles
    const long clientMemory = ResidentKilobytes(client->Pid());
    const double cpuBefore = CpuSeconds(client->Pid());
    const auto idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double idleSeconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
    const double cpuPercent = (CpuSeconds(client->Pid()) - cpuBefore) / idleSeconds * 100;
    client.reset();

    std::printf("first window: client %.3f s, GTK program %.3f s; resident: client %ld kB, GTK program %ld kB\n",
                clientStart, gtkStart, clientMemory, gtkMemory);
    PrintFigure("ui_start_over_gtk", clientStart / gtkStart, "x");
    PrintFigure("ui_rss_over_gtk", static_cast<double>(clientMemory) / static_cast<double>(gtkMemory), "x");
    PrintFigure("ui_idle_cpu_pct", cpuPercent, "%");
    return 0;
}
