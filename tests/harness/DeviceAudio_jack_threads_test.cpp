// The device path through a real PortAudio stream, on PortAudio's JACK host API to a
// private JACK server on its clocked dummy driver: the facade in this process driven by
// the stream, and vokeri-harness --device against a file-mode harness. The dummy
// driver's ports loop nothing back, so the device side's microphone is silence and what
// it receives goes into the stream unheard.
#include "Client.h"
#include "DeviceAudio.h"
#include "EngineThread.h"
#include "HarnessDelegate.h"
#include "HarnessProcess.h"
#include "HarnessReport.h"
#include "JackServer.h"
#include "Manager.h"
#include "Settings.h"
#include "StandIn.h"
#include "TempFolder.h"
#include "WaveWriter.h"
#include "WebApiServers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace
{
constexpr int kChannel = 1234;
const std::string kDevice = "system";

// One logged-in facade of this process (user alice) with its engine thread, its
// audio clock moving only with the stream's blocks.
class DeviceClient
{
public:
    explicit DeviceClient(int port) : delegate("alice", VOKERI_HARNESS_SOUNDS)
    {
        Vokeri::Manager::ResetForTests();
        Vokeri::Manager::Get()->GetSettings()->SetValue(Vokeri::PublicNames::cpIsRegisteredLogin, "1");
        client.reset(new Vokeri::Client());
        std::string value = "127.0.0.1";
        client->WriteSetting(Vokeri::WebApiServers::kHostKey, value);
        value = std::to_string(port);
        client->WriteSetting(Vokeri::WebApiServers::kPortKey, value);
        client->SetNameAndPassword("alice", "wonderland");
        client->SetDelegate(&delegate);
        client->SetAudioDelegate(&delegate);
        client->SetVersions("VokeriClient", "1.0", "");
        client->GetClockKeeper().SetFallback(false);
        Vokeri::Client* facade = client.get();
        thread.reset(new EngineThread([facade] { facade->ThreadUpdate(); }));
        thread->Start();
        client->Connect();
        client->ApplyRuntimeSettings();
    }

    ~DeviceClient()
    {
        thread->Stop();
        device.Stop();
        client->SetAudioDelegate(nullptr);
        client.reset();
        Vokeri::Manager::ResetForTests();
    }

    // The UI thread's 1/30 s pump for `seconds`, or until `done` (then true).
    bool Pump(
        double seconds, const std::function<bool()>& done = [] { return false; })
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            client->Update();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
        return false;
    }

    double ClockSeconds() const { return client->GetAudioClock()->Seconds(); }

    TempFolder folder{true};
    HarnessDelegate delegate;
    std::unique_ptr<Vokeri::Client> client;
    std::unique_ptr<EngineThread> thread;
    DeviceAudio device;
};

class DeviceAudioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        ASSERT_TRUE(server.IsReady()) << server.Log();
    }

    HarnessProcess Harness(const std::string& name, const std::string& password, double seconds,
                           std::vector<std::string> options)
    {
        options.insert(options.end(), {"--seconds", std::to_string(seconds)});
        return HarnessProcess(VOKERI_HARNESS_PATH, folder.Path(), name, password, standIn.Port(), kChannel, options);
    }

    JackServer server;
    StandIn standIn{VOKERI_HARNESS_WORLD};
    TempFolder folder;
};

TEST_F(DeviceAudioTest, TheStreamDrivesTheFacadeInRealTimeAndItsTalkReachesAListener)
{
    HarnessProcess bob = Harness("bob", "builder", 14, {});
    DeviceClient alice(standIn.Port());
    ASSERT_TRUE(alice.device.Open(*alice.client, kDevice, kDevice)) << alice.device.GetError();
    EXPECT_EQ(alice.device.GetSampleRate(), JackServer::kRate);

    const HarnessDelegate::Tally& seen = alice.delegate.Seen();
    ASSERT_TRUE(alice.Pump(10, [&] { return seen.loggedIn; })) << "no log-in";
    alice.client->SetChannel(kChannel);
    ASSERT_TRUE(alice.Pump(10, [&] { return seen.channelConnected && seen.channel == kChannel; }));

    const long firstFrames = alice.device.FramesRun();
    const double firstClock = alice.ClockSeconds();
    const auto start = std::chrono::steady_clock::now();
    alice.Pump(2); // the listener has joined by now
    alice.client->TalkStart();
    alice.Pump(2);
    alice.client->TalkEnd();
    alice.Pump(1);
    const long frames = alice.device.FramesRun() - firstFrames;
    const double clock = alice.ClockSeconds() - firstClock;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const double expected = elapsed * JackServer::kRate;
    EXPECT_NEAR(frames, expected, 0.05 * expected);
    // The clock moves by the stream's blocks alone (its fallback is off); the two reads
    // are at most a block or two apart.
    EXPECT_NEAR(clock, static_cast<double>(frames) / JackServer::kRate, 3.0 * 512 / JackServer::kRate);
    EXPECT_TRUE(seen.talkAcknowledged);
    EXPECT_GT(alice.delegate.SentSamples(), 0);

    ASSERT_TRUE(bob.Wait(30)) << bob.Log();
    EXPECT_GT(ReportNumber(bob.Log(), "received "), 0) << bob.Log();
}

// A harness in each mode, one talking and one listening, through the device path
// either way round: the talk is acknowledged and the listener receives its frames; a
// device listener plays what it hears into the stream.
TEST_F(DeviceAudioTest, TheHarnessTalksAndListensThroughTheDevice)
{
    const std::string tone = folder.Path() + "/tone.wav";
    std::vector<float> samples(JackServer::kRate * 3 / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * i / JackServer::kRate));
    std::string error;
    ASSERT_TRUE(Vokeri::WaveWriter::WriteFile(tone, samples, JackServer::kRate, error)) << error;

    const std::vector<std::string> device = {"--device", "--input", kDevice, "--output", kDevice};
    const std::vector<std::string> fileTalk = {"--mic", tone, "--talk"};
    std::vector<std::string> deviceTalk = device;
    deviceTalk.push_back("--talk");
    const struct
    {
        const char* name;
        std::vector<std::string> talker, listener;
        bool listenerHears; // a file talker's tone is heard; a device talker's silence is not
    } cases[] = {
        {"device talker", deviceTalk, {}, false},
        {"device listener", fileTalk, device, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HarnessProcess bob = Harness("bob", "builder", 9, c.listener);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        HarnessProcess alice = Harness("alice", "wonderland", 7, c.talker);
        ASSERT_TRUE(alice.Wait(30)) << alice.Log();
        ASSERT_TRUE(bob.Wait(30)) << bob.Log();
        EXPECT_NE(
            alice.Log().find("report: logged in yes, joined channel 1234, push link up, talk started and acknowledged"),
            std::string::npos)
            << alice.Log();
        EXPECT_GT(ReportNumber(alice.Log(), "voice frames sent "), 0) << alice.Log();
        EXPECT_GT(ReportNumber(bob.Log(), "received "), 0) << bob.Log();
        const bool heard = bob.Log().find("heard 0.00 s") == std::string::npos;
        EXPECT_EQ(heard, c.listenerHears) << bob.Log();
        const HarnessProcess& onDevice = c.listener.empty() ? alice : bob;
        EXPECT_GT(ReportNumber(onDevice.Log(), "device: "), 0) << onDevice.Log();
    }
}
}
