// The desktop client's figures, each beside a minimal GTK 3 program opening one window
// on the same virtual display: start-up to the first mapped window, resident memory
// once logged in, the shared libraries it maps, and its CPU over 10 s idle and over 8 s
// while a harness peer talks on its channel. The client runs as a user runs it: on a
// JACK server (the clocked dummy driver) with the machine's own ALSA configuration, so
// its sound device is open and PortAudio probes what it would probe on a desktop, and
// with a desktop user's right to lock memory, which keeps JACK's shared segment from
// being locked whole into it. Its resident memory is printed beside the same without
// JACK's shared memory and its proportional share (Pss).
#include "DesktopProgram.h"
#include "Figures.h"
#include "HarnessProcess.h"
#include "JackServer.h"
#include "ProcessMemory.h"
#include "StandInProcess.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"
#include "WaveWriter.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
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

// The JACK server's shared segments and semaphores, as libjack maps them.
const char kJackShm[] = "/dev/shm/jack";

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

// Starts of each program measured, the yardstick's and the client's in turn, so that a
// moment of load on the machine weighs on one start of each and not on a figure.
constexpr int kStartRuns = 5;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

// The process's CPU over the next `seconds`, in per cent of one core.
double CpuPercentOver(pid_t pid, int seconds)
{
    const double before = CpuSeconds(pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return (CpuSeconds(pid) - before) / elapsed * 100;
}

// The distinct shared libraries (files named *.so or *.so.N...) mapped into the process.
size_t LibrariesMapped(pid_t pid)
{
    std::istringstream maps(ReadAll("/proc/" + std::to_string(pid) + "/maps"));
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);)
    {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            libraries.insert(line.substr(path));
    }
    return libraries.size();
}

// A talk's microphone: a 440 Hz tone whose loudness rises and falls three times a
// second, as speech does, so the listener's meters move as they would.
bool WriteTalk(const std::string& path, double seconds, std::string& error)
{
    constexpr int kRate = 44100;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        samples[i] =
            static_cast<float>(0.4 * (0.55 + 0.45 * std::sin(2 * M_PI * 3 * t)) * std::sin(2 * M_PI * 440 * t));
    }
    return Vokeri::WaveWriter::WriteFile(path, samples, kRate, error);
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
    JackServer jack;
    // The test server keeps ALSA to the null device; the client is measured with the
    // machine's ALSA configuration instead, as a user runs it.
    unsetenv("ALSA_CONFIG_PATH");
    if (!LockMemoryAsADesktopUser())
        std::fprintf(stderr, "the programs keep root's right to lock memory: JACK's segment counts whole\n");
    std::string error;
    const std::string talk = folder / "talk.wav";
    if (!display.Running() || !standIn.Start() || !jack.IsReady() || !WriteTalk(talk, 12, error))
    {
        std::fprintf(stderr, "no virtual display, stand-in, JACK server or talk: %s %s\n%s\n", standIn.Error().c_str(),
                     error.c_str(), jack.Log().c_str());
        return 1;
    }
    const std::string preferences = folder / "preferences.xml";
    std::ofstream(preferences) << "<settings>\r\n<archive>\r\n<item>\r\n<name>private.webapi.host</name>\r\n"
                                  "<data>127.0.0.1</data>\r\n</item>\r\n<item>\r\n<name>private.webapi.port</name>\r\n"
                                  "<data>"
                               << standIn.Port() << "</data>\r\n</item>\r\n</archive>\r\n</settings>\r\n";

    // Every program starts on a display of its own: once a program that opened GLX has
    // gone from an Xvfb that does not reset, later programs there get no GLX, and they
    // would start without loading their GL driver, as no GTK program on a desktop does.
    // The yardstick's first start on the fresh home is slower than its later ones (the
    // client's are not): its time is not counted, its memory is the one compared.
    long gtkMemory = 0;
    {
        const VirtualDisplay own;
        std::unique_ptr<Program> first;
        SecondsToFirstWindow({VOKERI_GTK_WINDOW_PATH}, folder / "gtk.log", first);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        gtkMemory = own.Running() ? ResidentKilobytes(first->Pid()) : 0;
    }
    std::vector<double> gtkStarts, clientStarts;
    std::unique_ptr<Program> client; // the last one started runs on, on its display
    std::unique_ptr<VirtualDisplay> clientDisplay;
    for (int run = 0; run < kStartRuns; ++run)
    {
        client.reset();
        clientDisplay.reset();
        {
            const VirtualDisplay own;
            std::unique_ptr<Program> yardstick;
            gtkStarts.push_back(SecondsToFirstWindow({VOKERI_GTK_WINDOW_PATH}, folder / "gtk.log", yardstick));
        }
        clientDisplay = std::make_unique<VirtualDisplay>();
        clientStarts.push_back(
            SecondsToFirstWindow({VOKERI_PROGRAM, "-prefspath", preferences, "-user", "bob", "-pass", "builder"},
                                 folder / "client.log", client));
    }
    const double gtkStart = Median(gtkStarts), clientStart = Median(clientStarts);
    const bool allStarted = gtkMemory > 0 && *std::min_element(gtkStarts.begin(), gtkStarts.end()) > 0 &&
                            *std::min_element(clientStarts.begin(), clientStarts.end()) > 0;
    if (!allStarted || !client->WaitForLine("On the air"))
    {
        std::fprintf(stderr, "the client did not come up: %s\n", client->Output().c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the log-in's own work settles
    if (client->Printed("No sound device open"))
    {
        std::fprintf(stderr, "the client opened no sound device: %s\n", client->Output().c_str());
        return 1;
    }
    const long clientMemory = ResidentKilobytes(client->Pid());
    const long clientShare = ProportionalKilobytes(client->Pid());
    const long jackMapped = MappingsKilobytes(client->Pid(), kJackShm, "Size");
    const long jackResident = MappingsKilobytes(client->Pid(), kJackShm, "Rss");
    const long jackLocked = MappingsKilobytes(client->Pid(), kJackShm, "Locked");
    const size_t clientLibraries = LibrariesMapped(client->Pid());
    const double idlePercent = CpuPercentOver(client->Pid(), 10);

    // Alice talks the 12 s sample on the client's channel (10.00); 8 s of it measured.
    HarnessProcess alice(VOKERI_HARNESS_PATH, folder.Path(), "alice", "wonderland", standIn.Port(), 1000,
                         {"--seconds", "30", "--mic", talk, "--talk"});
    if (!client->WaitForLine("Talking: alice"))
    {
        std::fprintf(stderr, "the peer's talk did not reach the client:\n%s\n%s\n", client->Output().c_str(),
                     alice.Log().c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the stream's preload
    const double receivePercent = CpuPercentOver(client->Pid(), 8);
    const bool stillTalking = !client->Printed("Stopped talking: alice");
    alice.Signal(SIGTERM);
    client.reset();
    if (!stillTalking)
    {
        std::fprintf(stderr, "the peer's talk ended before the measurement did\n");
        return 1;
    }

    std::printf("first window (median of %d): client %.3f s, GTK program %.3f s; resident: client %ld kB, GTK "
                "program %ld kB\n",
                kStartRuns, clientStart, gtkStart, clientMemory, gtkMemory);
    PrintFigure("ui_start_over_gtk", clientStart / gtkStart, "x");
    PrintFigure("ui_rss_over_gtk", static_cast<double>(clientMemory) / static_cast<double>(gtkMemory), "x");
    std::printf("JACK's shared memory in the client: %ld kB mapped, %ld kB resident, %ld kB locked (its share)\n",
                jackMapped, jackResident, jackLocked);
    PrintFigure("ui_rss_logged_in_mb", static_cast<double>(clientMemory) / 1024, "MB");
    PrintFigure("ui_rss_without_jack_shm_mb", static_cast<double>(clientMemory - jackResident) / 1024, "MB");
    PrintFigure("ui_pss_logged_in_mb", static_cast<double>(clientShare) / 1024, "MB");
    PrintFigure("ui_rss_gtk_mb", static_cast<double>(gtkMemory) / 1024, "MB");
    PrintFigure("ui_libraries_mapped", static_cast<double>(clientLibraries), "libraries");
    PrintFigure("ui_idle_cpu_pct", idlePercent, "%");
    PrintFigure("ui_receive_cpu_pct", receivePercent, "%");
    return 0;
}
