// The logged-in desktop client over a long session: resident memory after a peer has
// talked on its channel every 10 s for the whole run, over its resident memory one
// minute in. The real program against the stand-in, on a virtual display, its sound on
// JACK's dummy driver, with a desktop user's right to lock memory. Three minutes by
// default (`make bench`); `--minutes 60` for the hour (`make soak`).
#include "Figures.h"
#include "JackServer.h"
#include "ProcessMemory.h"
#include "StandInProcess.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"
#include "WaveWriter.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using desktop::Clock;
using desktop::Program;

constexpr int kRate = 44100;
constexpr int kChannel = 1000; // where the client lands after its log-in
// The harness holds the talk button while its microphone file plays and waits 2 s
// before the next talk: an 8 s file makes a talk every 10 s.
constexpr double kTalkSeconds = 8;
constexpr int kTalkPeriodSeconds = 10;

struct Options
{
    double minutes = 3;
    double baselineMinutes = 1;
};

// "--minutes N" and "--baseline N"; Google Benchmark's options, which `make bench`
// gives every benchmark program, are passed over.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        double* value = option == "--minutes"    ? &options.minutes
                        : option == "--baseline" ? &options.baselineMinutes
                                                 : nullptr;
        if (value && i + 1 < argc)
            *value = std::atof(argv[++i]);
        else if (value || option.compare(0, 12, "--benchmark_") != 0)
        {
            std::fprintf(stderr, "usage: %s [--minutes N] [--baseline N]\n", argv[0]);
            return false;
        }
    }
    return options.baselineMinutes > 0 && options.minutes > options.baselineMinutes;
}

std::string Preferences(const std::string& folder, const std::string& user, int port)
{
    const std::string path = folder + "/" + user + ".xml";
    TempFolder::WriteFile(path, "<settings>\r\n<archive>\r\n<item>\r\n<name>private.webapi.host</name>\r\n"
                                "<data>127.0.0.1</data>\r\n</item>\r\n<item>\r\n<name>private.webapi.port</name>\r\n"
                                "<data>" +
                                    std::to_string(port) + "</data>\r\n</item>\r\n</archive>\r\n</settings>\r\n");
    return path;
}

// A peer that talks a tone on the client's channel every 10 s for the whole run.
std::unique_ptr<Program> StartTalkingPeer(const std::string& folder, int port, double minutes, std::string& why)
{
    std::vector<float> tone(static_cast<size_t>(kTalkSeconds * kRate));
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(i) / kRate));
    const std::string mic = folder + "/tone.wav";
    if (!Vokeri::WaveWriter::WriteFile(mic, tone, kRate, why))
        return nullptr;
    const int seconds = static_cast<int>(minutes * 60) + 120;
    return std::make_unique<Program>(std::vector<std::string>{VOKERI_HARNESS_PATH,
                                                              "--name",
                                                              "alice",
                                                              "--service",
                                                              "127.0.0.1:" + std::to_string(port),
                                                              "--channel",
                                                              std::to_string(kChannel),
                                                              "-prefspath",
                                                              Preferences(folder, "alice-peer", port),
                                                              "-user",
                                                              "alice",
                                                              "-pass",
                                                              "wonderland",
                                                              "--mic",
                                                              mic,
                                                              "--talk",
                                                              "--talks",
                                                              std::to_string(seconds / kTalkPeriodSeconds),
                                                              "--seconds",
                                                              std::to_string(seconds)},
                                     folder + "/alice.log");
}

// Sleeps until `seconds` after `start`, printing the client's memory every ten minutes.
void WaitUntil(Clock::time_point start, double seconds, const Program& client)
{
    constexpr int kReportSeconds = 600;
    for (;;)
    {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed >= seconds)
            return;
        const double nextReport = (std::floor(elapsed / kReportSeconds) + 1) * kReportSeconds;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, nextReport) - elapsed));
        if (nextReport < seconds)
            std::printf("%.0f min: resident %ld kB, %d talks heard\n", nextReport / 60, ResidentKilobytes(client.Pid()),
                        client.Count("Stopped talking: alice"));
        std::fflush(stdout);
    }
}
}

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    const TempFolder folder(true);
    setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GDK_BACKEND", "x11", 1);
    JackServer jack;
    VirtualDisplay display;
    StandInProcess standIn(VOKERI_STANDIN_PATH);
    if (!jack.IsReady() || !display.Running() || !standIn.Start())
    {
        std::fprintf(stderr, "no JACK server, virtual display or stand-in: %s\n%s\n", standIn.Error().c_str(),
                     jack.Log().c_str());
        return 1;
    }
    if (!LockMemoryAsADesktopUser())
        std::fprintf(stderr, "the client keeps root's right to lock memory: JACK's segment counts whole\n");
    Program client({VOKERI_PROGRAM, "-prefspath", Preferences(folder.Path(), "bob", standIn.Port()), "-user", "bob",
                    "-pass", "builder"},
                   folder.Path() + "/client.log");
    if (!client.WaitForLine("On the air"))
    {
        std::fprintf(stderr, "the client did not come up: %s\n", client.Output().c_str());
        return 1;
    }
    const auto start = Clock::now();
    std::string why;
    const auto peer = StartTalkingPeer(folder.Path(), standIn.Port(), options.minutes, why);
    if (!peer || !client.WaitForLine("Stopped talking: alice", 90))
    {
        std::fprintf(stderr, "the peer's talks did not reach the client: %s\n%s%s\n", why.c_str(),
                     client.Output().c_str(), peer ? peer->Output().c_str() : "");
        return 1;
    }
    WaitUntil(start, options.baselineMinutes * 60, client);
    const long baseline = ResidentKilobytes(client.Pid());
    const int talksAtBaseline = client.Count("Stopped talking: alice");
    WaitUntil(start, options.minutes * 60, client);
    const long last = ResidentKilobytes(client.Pid());
    const int talks = client.Count("Stopped talking: alice");
    const int expected = static_cast<int>((options.minutes - options.baselineMinutes) * 60 / kTalkPeriodSeconds);
    if (last == 0 || talks - talksAtBaseline < expected / 2)
    {
        std::fprintf(stderr, "the client ended or the talks stopped (%d of about %d heard): %s\n",
                     talks - talksAtBaseline, expected, client.Output().c_str());
        return 1;
    }
    std::printf("resident after %g min %ld kB, after %g min %ld kB; %d talks heard\n", options.baselineMinutes,
                baseline, options.minutes, last, talks);
    PrintFigure("ui_soak_rss_growth", static_cast<double>(last) / static_cast<double>(baseline), "x");
    return 0;
}
