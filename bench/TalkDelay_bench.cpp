// The end-to-end delay of a talk: a click in the talker's microphone file to the click
// in the listener's speaker file, two harness clients through the stand-in on loopback.
// The clients report on the shared monotonic clock when the talk reached each stage of
// the sound path (device blocks at their start, engine steps at their start, the
// listener's stream out to a quarter millisecond), from which the run prints where the
// delay goes.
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
constexpr double kPreRoll = 0.5;         // the half second before the press, sent first
constexpr double kStep = 1.0 / 30;       // the engine step
constexpr double kBlock = 512.0 / kRate; // the device block
constexpr int kFrameSamples = 160;       // a codec frame at 8000 Hz
constexpr int kPreloadSamples = 4000;    // the listener plays once more than this is queued
constexpr int kFramesBeforeAcknowledgement = 3;
constexpr int kFramesPerStep = 20;
constexpr int kFramesToPlay = kPreloadSamples / kFrameSamples + 1;
constexpr int kStepsAfterAcknowledgement =
    (kFramesToPlay - kFramesBeforeAcknowledgement + kFramesPerStep - 1) / kFramesPerStep;
// What the design implies at best, with no time for the socket, the relay, the rate
// converters or the CPU: the pre-roll, then whole engine steps. The first frames leave
// at the first step after the rising edge, which is the first device block after the
// step that took the press, so at least a step less a block after the edge. The step
// that reads the acknowledgement of those frames has transmitted already (it transmits
// before it reads the push link), so sending resumes one step later, 20 frames a step,
// and the frame that takes the listener past its preload leaves
// kStepsAfterAcknowledgement - 1 steps after that. The listener's next block may begin
// at once.
constexpr double kFloorSeconds = kPreRoll + (kStep - kBlock) + 2 * kStep + (kStepsAfterAcknowledgement - 1) * kStep;
// The earlier yardstick, kept so the figure stays comparable across runs: the pre-roll,
// one codec frame, one step and one block, without the acknowledgement round and the
// second step of frames.
constexpr double kPlainFloorSeconds = kPreRoll + 0.020 + kStep + kBlock;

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

// The stage times of one run, on the shared clock: the talker's and the listener's.
struct Stages
{
    double pressTaken, risingEdge, firstSent, sendingResumed, preloadSent; // talker
    double firstReceived, preloadReceived, playing;                        // listener
    double playedFrom; // samples in the listener's ring when it began to play
};

Stages StagesOf(const std::string& talker, const std::string& listener)
{
    return {Reported(talker, "press-taken at "),        Reported(talker, "rising-edge at "),
            Reported(talker, "first-sent at "),         Reported(talker, "sending-resumed at "),
            Reported(talker, "preload-sent at "),       Reported(listener, "first-received at "),
            Reported(listener, "preload-received at "), Reported(listener, "playing at "),
            Reported(listener, "played from ")};
}

// Where the delay goes. Stream in starts with the half second before the press and its
// samples keep their real-time spacing to the speaker, so the delay is that half second
// plus the time from the rising edge to the listener's playing, plus the lag of the two
// rate converters (what is left over). No codec frame and no listener's step show: the
// pre-roll fills whole frames ahead of the live ones, and the listener decodes frames
// as they arrive, between its steps.
void PrintStages(const Stages& s, double delay)
{
    const struct
    {
        const char* stage;
        double seconds;
    } rows[] = {
        {"talker: the half second before the press", kPreRoll},
        {"talker: rising edge to the step sending the first frames", s.firstSent - s.risingEdge},
        {"talker: acknowledgement, read a step later, used the next", s.sendingResumed - s.firstSent},
        {"talker: 20 frames a step until the preload's worth is out", s.preloadSent - s.sendingResumed},
        {"socket and stand-in relay of that frame", s.preloadReceived - s.preloadSent},
        {"listener: preload passed to its next device block", s.playing - s.preloadReceived},
        {"rate conversions (what is left)", delay - kPreRoll - (s.playing - s.risingEdge)},
    };
    std::printf("%-60s %8s\n", "stage", "ms");
    for (const auto& row : rows)
        std::printf("%-60s %8.1f\n", row.stage, row.seconds * 1e3);
    std::printf("%-60s %8.1f\n", "(talker: step taking the press to the rising edge)",
                (s.risingEdge - s.pressTaken) * 1e3);
    std::printf("%-60s %8.1f\n", "(socket and stand-in relay of the first frames)",
                (s.firstReceived - s.firstSent) * 1e3);
    std::printf("%-60s %8.0f\n", "(listener: samples in its ring when it began to play)", s.playedFrom);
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
    std::printf("talk delay %.3f s, design floor %.3f s (pre-roll %.0f ms, %d steps less a block %.1f ms)\n", delay,
                kFloorSeconds, kPreRoll * 1e3, 2 + kStepsAfterAcknowledgement, kBlock * 1e3);
    std::printf("plain floor %.3f s (pre-roll, a codec frame, a step and a block)\n", kPlainFloorSeconds);
    PrintFigure("e2e_delay_over_floor", delay / kPlainFloorSeconds, "x");
    PrintFigure("e2e_delay_over_design_floor", delay / kFloorSeconds, "x");
    return 0;
}
