// The end-to-end delay of a talk: a click in the talker's microphone file to the click
// in the listener's speaker file, two harness clients through the stand-in on loopback.
// The clients report their audio loops' times on the shared monotonic clock, and the
// device block at which the talk reached each stage of the sound path, from which the
// run prints where the delay goes (to one device block, 11.6 ms).
#include "Figures.h"
#include "TempFolder.h"

#include "HarnessProcess.h"
#include "StandInProcess.h"
#include "WaveReader.h"
#include "WaveWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kRate = 44100;
constexpr int kChannel = 1234;
// What the design implies: stream out's 4000-sample preload (0.5 s), one codec frame
// (20 ms), one engine step (1/30 s) and one device block (512 / 44100 s).
constexpr double kFloorSeconds = 0.5 + 0.020 + 1.0 / 30 + 512.0 / kRate;

// The first sample at or after `from` whose magnitude reaches `level`; -1 none.
long FirstAbove(const std::vector<float>& samples, long from, float level)
{
    for (long i = std::max(0L, from); i < static_cast<long>(samples.size()); ++i)
        if (std::abs(samples[i]) >= level)
            return i;
    return -1;
}

// A number that follows `label` in the client's log; -1 when it is not there.
double Reported(const std::string& log, const std::string& label)
{
    const size_t at = log.find(label);
    return at == std::string::npos ? -1 : std::atof(log.c_str() + at + label.size());
}

// The stage times of one run, on the shared clock.
struct Stages
{
    double trailQueued, firstEncoded, backlogSent; // talker
    double firstReceived, playing;                 // listener
};

Stages StagesOf(const std::string& talker, const std::string& listener)
{
    return {Reported(talker, "trail-queued at "), Reported(talker, "first-encoded at "),
            Reported(talker, "backlog-sent at "), Reported(listener, "first-received at "),
            Reported(listener, "playing at ")};
}

// Where the delay goes. Stream in starts with the half second before the press and its
// samples keep their real-time spacing to the speaker, so the delay is that half second
// plus the time from the trail being queued to the listener's playing, plus what the
// rate converters and the device blocks add.
void PrintStages(const Stages& s, double delay)
{
    const double trail = 0.5;
    const struct
    {
        const char* stage;
        double seconds;
    } rows[] = {
        {"trail before the press (stream in)", trail},
        {"talker: next engine step encodes the first frames", s.firstEncoded - s.trailQueued},
        {"talker: acknowledgement, then 20 frames a step", s.backlogSent - s.firstEncoded},
        {"listener: preload reached after the last frames", s.playing - s.backlogSent},
        {"rate conversions, device blocks", delay - trail - (s.playing - s.trailQueued)},
    };
    std::printf("%-52s %8s\n", "stage", "ms");
    for (const auto& row : rows)
        std::printf("%-52s %8.1f\n", row.stage, row.seconds * 1e3);
    std::printf("%-52s %8.1f\n", "(socket and stand-in relay, within the above)",
                (s.firstReceived - s.firstEncoded) * 1e3);
}

// Seconds from the click leaving the microphone to its arrival in the speaker; -1 when
// the run failed.
double MeasureDelay(const std::string& folder, int port, Stages& stages, std::string& why)
{
    std::vector<float> microphone(kRate, 0.0f);
    const long click = kRate * 3 / 10;
    for (long i = click; i < click + kRate / 200; ++i)
        microphone[i] = 0.8f * static_cast<float>(std::sin(2 * M_PI * 1000 * (i - click) / kRate));
    const std::string micFile = folder + "/click.wav", heardFile = folder + "/heard.wav";
    if (!Vokeri::WaveWriter::WriteFile(micFile, microphone, kRate, why))
        return -1;
    HarnessProcess bob(VOKERI_HARNESS_PATH, folder, "bob", "builder", port, kChannel,
                       {"--seconds", "8", "--speaker", heardFile});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    HarnessProcess alice(VOKERI_HARNESS_PATH, folder, "alice", "wonderland", port, kChannel,
                         {"--seconds", "6", "--mic", micFile, "--talk"});
    if (!alice.Wait(30) || !bob.Wait(30))
    {
        why = "a harness client failed:\n" + alice.Log() + bob.Log();
        return -1;
    }
    const double speakerStart = Reported(bob.Log(), "speaker file from ");
    const double microphoneStart = Reported(alice.Log(), "last microphone start ");
    stages = StagesOf(alice.Log(), bob.Log());
    std::vector<float> heard;
    int rate = 0;
    if (speakerStart < 0 || microphoneStart < 0 || !Vokeri::WaveReader::ReadFile(heardFile, {}, heard, rate, why))
    {
        why += "no clock lines or no heard file:\n" + alice.Log() + bob.Log();
        return -1;
    }
    const double sentAt = microphoneStart + static_cast<double>(click) / kRate;
    const long heardAt = FirstAbove(heard, static_cast<long>((sentAt - speakerStart) * kRate), 0.3f);
    if (heardAt < 0)
    {
        why = "the click was not heard";
        return -1;
    }
    return speakerStart + static_cast<double>(heardAt) / kRate - sentAt;
}

void BM_TalkDelay(benchmark::State& state)
{
    StandInProcess standIn(VOKERI_STANDIN_PATH);
    const TempFolder folder;
    if (!standIn.Start())
    {
        state.SkipWithError(standIn.Error().c_str());
        return;
    }
    for (auto _ : state)
    {
        std::string why;
        Stages stages{};
        const double delay = MeasureDelay(folder.Path(), standIn.Port(), stages, why);
        if (delay < 0)
        {
            state.SkipWithError(why.c_str());
            break;
        }
        state.SetIterationTime(delay);
        PrintStages(stages, delay);
    }
}
BENCHMARK(BM_TalkDelay)->Iterations(1)->UseManualTime();
}

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    const double delay = TimeOf(times, "BM_TalkDelay/iterations:1/manual_time") * 1e-9;
    std::printf("talk delay %.3f s, design floor %.3f s\n", delay, kFloorSeconds);
    PrintFigure("e2e_delay_over_floor", delay / kFloorSeconds, "x");
    return 0;
}
