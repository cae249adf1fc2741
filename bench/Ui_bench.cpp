// The desktop client's figures, each beside a minimal GTK 3 program opening one window
// on the same virtual display: start-up to the first mapped window, resident memory
// once logged in, the shared libraries it maps, and its CPU over 20 s idle and over 20 s
// while a harness peer talks on its channel. The client runs as a user runs it: on a
// JACK server (the clocked dummy driver) with the machine's own ALSA configuration, so
// its sound device is open and PortAudio probes what it would probe on a desktop, and
// with a desktop user's right to lock memory, which keeps JACK's shared segment from
// being locked whole into it. Its resident memory is printed beside the same without
// JACK's shared memory and its proportional share (Pss). Its CPU is read beside
// yardsticks measured over the same windows: the idle GTK program, the same program
// waking with the client's two 1/30 s pumps and doing nothing, and a bare JACK client
// on the same server; the last two together are the floor of a client that keeps those
// pumps and a sound device.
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

// The CPU time all the process's threads, ended ones included, have used so far, in
// nanoseconds (the scheduler's own count, not clock ticks); -1 when it cannot be read.
long long CpuNanoseconds(pid_t pid)
{
    clockid_t clock;
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec;
}

// Each process's CPU over the same next `seconds`, in per cent of one core.
std::vector<double> CpuPercentOver(const std::vector<pid_t>& pids, int seconds)
{
    std::vector<long long> before;
    for (pid_t pid : pids)
        before.push_back(CpuNanoseconds(pid));
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> percents;
    for (size_t i = 0; i < pids.size(); ++i)
        percents.push_back(static_cast<double>(CpuNanoseconds(pids[i]) - before[i]) / 1e9 / elapsed * 100);
    return percents;
}

// The blocks the bare JACK client has run so far (it prints them on SIGUSR1); -1 when it
// does not answer.
long JackBlocksRun(const Program& bareJack)
{
    const int printed = bareJack.Count("blocks ");
    kill(bareJack.Pid(), SIGUSR1);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (bareJack.Count("blocks ") == printed && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string output = bareJack.Output();
    const size_t last = output.rfind("blocks ");
    return bareJack.Count("blocks ") > printed ? std::atol(output.c_str() + last + 7) : -1;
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

// The length of each CPU window, and of the peer's talk that covers the second one.
constexpr int kCpuSeconds = 20;
constexpr double kTalkSeconds = kCpuSeconds + 10;
// The JACK server ran at least this share of its blocks in a window: a server that
// stalled or went away would leave the client's figure too low.
constexpr double kBlocksShareRun = 0.9;

// Whether the server ran (nearly) every block from `before` over kCpuSeconds; says so
// on standard error when not.
bool JackKeptRunning(long before, long after)
{
    constexpr int kServerBlockFrames = 512;
    const double expected = static_cast<double>(kCpuSeconds) * JackServer::kRate / kServerBlockFrames;
    if (before >= 0 && after - before >= kBlocksShareRun * expected)
        return true;
    std::fprintf(stderr, "the JACK server ran %ld of its %.0f blocks during a measurement\n", after - before, expected);
    return false;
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
    if (!display.Running() || !standIn.Start() || !jack.IsReady() || !WriteTalk(talk, kTalkSeconds, error))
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
    std::unique_ptr<VirtualDisplay> clientDisplay; // outlives the client on it
    std::unique_ptr<Program> client;               // the last one started runs on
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
    // The yardsticks run through both CPU windows, on the same display and JACK server.
    Program gtkIdle({VOKERI_GTK_WINDOW_PATH}, folder / "gtk-idle.log");
    Program gtkPumps({VOKERI_GTK_WINDOW_PATH, "--pumps"}, folder / "gtk-pumps.log");
    Program bareJack({VOKERI_JACK_CLIENT_PATH}, folder / "jack-client.log");
    if (!bareJack.WaitForLine("running"))
    {
        std::fprintf(stderr, "the bare JACK client did not start: %s\n", bareJack.Output().c_str());
        return 1;
    }
    const std::vector<pid_t> measured = {client->Pid(), gtkIdle.Pid(), gtkPumps.Pid(), bareJack.Pid()};
    const long blocksBefore = JackBlocksRun(bareJack);
    const std::vector<double> idle = CpuPercentOver(measured, kCpuSeconds);
    const long blocksIdle = JackBlocksRun(bareJack);

    // Alice talks the sample on the client's channel (10.00); kCpuSeconds of it measured.
    HarnessProcess alice(VOKERI_HARNESS_PATH, folder.Path(), "alice", "wonderland", standIn.Port(), 1000,
                         {"--seconds", std::to_string(kCpuSeconds + 40), "--mic", talk, "--talk"});
    if (!client->WaitForLine("Talking: alice"))
    {
        std::fprintf(stderr, "the peer's talk did not reach the client:\n%s\n%s\n", client->Output().c_str(),
                     alice.Log().c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the stream's preload
    const long blocksReceiving = JackBlocksRun(bareJack);
    const std::vector<double> receiving = CpuPercentOver(measured, kCpuSeconds);
    const long blocksAfter = JackBlocksRun(bareJack);
    const bool stillTalking = !client->Printed("Stopped talking: alice");
    alice.Signal(SIGTERM);
    client.reset();
    if (!stillTalking)
    {
        std::fprintf(stderr, "the peer's talk ended before the measurement did\n");
        return 1;
    }
    if (!JackKeptRunning(blocksBefore, blocksIdle) || !JackKeptRunning(blocksReceiving, blocksAfter))
        return 1;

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
    std::printf("CPU over %d s, idle then receiving: client %.2f %% and %.2f %%, idle GTK program %.2f %% and %.2f %%, "
                "with the pumps %.2f %% and %.2f %%, bare JACK client %.2f %% and %.2f %%\n",
                kCpuSeconds, idle[0], receiving[0], idle[1], receiving[1], idle[2], receiving[2], idle[3],
                receiving[3]);
    PrintFigure("ui_idle_cpu_pct", idle[0], "%");
    PrintFigure("ui_receive_cpu_pct", receiving[0], "%");
    PrintFigure("ui_cpu_gtk_pct", idle[1], "%");
    PrintFigure("ui_cpu_gtk_pumps_pct", idle[2], "%");
    PrintFigure("ui_cpu_jack_client_pct", idle[3], "%");
    PrintFigure("ui_cpu_floor_pct", idle[2] + idle[3], "%");
    return 0;
}
