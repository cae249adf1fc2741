// The real stream to a JACK server on its dummy driver, which is clocked like a sound
// card: a JACK client of the stream's own for JACK's `system` device, PortAudio's JACK
// host API for a name PortAudio resolves to it.
#include "Audio/AudioHardware.h"

#include "IsolatedAlsa.h"
#include "JackServer.h"
#include "kivText.h"

#include <gtest/gtest.h>
#include <portaudio.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

using namespace VokeriApplication;

namespace
{

// Counts the frames the stream's callback hands over.
class CountingHardware : public AudioHardware
{
public:
    void OnSamples(float** ins, unsigned long nIns, float** outs, unsigned long nOuts, unsigned long frames) override
    {
        AudioHardware::OnSamples(ins, nIns, outs, nOuts, frames);
        counted.fetch_add(static_cast<long>(frames));
    }

    std::atomic<long> counted{0};
};

TEST(AudioHardwareStream, RunsInRealTimeOnTheServersClock)
{
    JackServer server;
    ASSERT_TRUE(server.IsReady()) << server.Log();
    CountingHardware hardware;
    kivText device("system");
    hardware.SetTestMode(2);
    ASSERT_TRUE(hardware.PlayForTest(nullptr, nullptr, &device, &device)) << hardware.GetError();
    EXPECT_EQ(hardware.GetSampleRate(), JackServer::kRate);

    // Let the stream settle, then measure over three seconds.
    const auto settleBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (hardware.counted.load() < 4 * AudioHardware::kFramesPerBuffer && std::chrono::steady_clock::now() < settleBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(hardware.counted.load(), 4 * AudioHardware::kFramesPerBuffer) << "the stream delivered no blocks\n"
                                                                            << server.Log();
    const long firstFrames = hardware.counted.load();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long frames = hardware.counted.load() - firstFrames;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(hardware.GetLevelOut(), 0.9f) << "the tone went out through the test path";
    hardware.Stop();
    EXPECT_FALSE(hardware.IsPlaying());

    const double expected = elapsed * JackServer::kRate;
    EXPECT_NEAR(frames, expected, 0.05 * expected);
}

TEST(AudioHardwareStream, AnUnknownDeviceNameFallsBackToTheDefaultAndAFailedOpenIsRetried)
{
    IsolatedAlsa alsa; // no sound server of the machine answers through ALSA either
    kivText unknown("no such device");
    {
        AudioHardware hardware;
        // With no server (and no sound card) there is no device at all.
        if (!hardware.PlayForTest(nullptr, nullptr, &unknown, &unknown))
        {
            EXPECT_NE(hardware.GetError().find("no such device"), std::string::npos) << hardware.GetError();
        }
        hardware.Stop();
    }
    JackServer server;
    ASSERT_TRUE(server.IsReady()) << server.Log();
    AudioHardware hardware;
    ASSERT_TRUE(hardware.PlayForTest(nullptr, nullptr, &unknown, &unknown)) << hardware.GetError();
    EXPECT_TRUE(hardware.IsPlaying());
    EXPECT_EQ(hardware.GetSampleRate(), JackServer::kRate);
    ASSERT_TRUE(hardware.PlayForTest(nullptr, nullptr, &unknown, &unknown)) << "a second Play restarts the stream";
    hardware.Stop();
    EXPECT_FALSE(hardware.IsPlaying());
}

// JACK's `system`, named or as the default while a JACK server runs, plays without
// PortAudio: its start would open every ALSA plug-in of the machine.
TEST(AudioHardwareStream, JacksSystemDevicePlaysWithoutStartingPortAudio)
{
    JackServer server;
    ASSERT_TRUE(server.IsReady()) << server.Log();
    for (const char* name : {"system", ""})
    {
        SCOPED_TRACE(name);
        CountingHardware hardware;
        kivText device(name);
        ASSERT_TRUE(hardware.PlayForTest(nullptr, nullptr, &device, &device)) << hardware.GetError();
        EXPECT_EQ(Pa_GetDeviceCount(), paNotInitialized);
        EXPECT_EQ(hardware.GetSampleRate(), JackServer::kRate);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (hardware.counted.load() < 4 * AudioHardware::kFramesPerBuffer &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(hardware.counted.load(), 4 * AudioHardware::kFramesPerBuffer) << "no blocks came";
        hardware.Stop();
        EXPECT_FALSE(hardware.IsPlaying());
    }
}

// PortAudio's JACK host aborts when its client cannot close, and a JACK client never
// closes on a stopped server; a server that dies or stops under the stream must not take
// the process with it when the stream closes, on the stream's own JACK client ("system")
// or through PortAudio (a name it resolves to JACK). Each case runs in a child process:
// PortAudio stays initialised there for the rest of its run.
TEST(AudioHardwareStream, ClosingTheStreamAfterTheServerDiedOrStoppedEndsNormally)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* name : {"system", "no such device"})
        for (const int signal : {SIGKILL, SIGSTOP})
        {
            SCOPED_TRACE(std::string(name) + ", " + strsignal(signal));
            EXPECT_EXIT(
                {
                    JackServer server;
                    if (!server.IsReady())
                        std::_Exit(2);
                    CountingHardware hardware;
                    kivText device(name);
                    hardware.SetTestMode(2);
                    if (!hardware.PlayForTest(nullptr, nullptr, &device, &device))
                        std::_Exit(3);
                    const auto settleBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                    while (hardware.counted.load() < 4 * AudioHardware::kFramesPerBuffer &&
                           std::chrono::steady_clock::now() < settleBy)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    server.Signal(signal);
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    hardware.Stop();
                    const bool playing = hardware.IsPlaying();
                    server.Signal(SIGKILL); // a stopped server would outlive the child
                    std::_Exit(playing ? 4 : 0);
                },
                ::testing::ExitedWithCode(0), "");
        }
}

}
