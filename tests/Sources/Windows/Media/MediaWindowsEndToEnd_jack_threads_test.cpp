// The sound windows end to end at the window level: the real engine logged in to the
// stand-in, the sound stream on PortAudio's JACK host API to a private JACK server on
// its clocked dummy driver, and a harness peer on the same channel. The windows are
// headless; the stand-in main panel installs the player in the stream and hands the
// stream to the windows that ask, as the main panel does. The dummy driver's
// microphone is silence, so whatever the peer hears of this side is the file.
#include "Windows/Media/MediaWindowFixture.h"
#include "Client.h"
#include "EngineThread.h"
#include "HarnessDelegate.h"
#include "HarnessProcess.h"
#include "HarnessReport.h"
#include "JackServer.h"
#include "Manager.h"
#include "Windows/Media/PlayerWindow.h"
#include "Windows/Media/RecorderWindow.h"
#include "Windows/Media/MediaWindowFixture.h"
#include "Settings.h"
#include "Windows/Media/SpectrumWindow.h"
#include "StandIn.h"
#include "WaveReader.h"
#include "WaveWriter.h"
#include "WebApiServers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

using namespace mediatest;
using VokeriApplication::AudioHardware;
using VokeriApplication::PlayerWindow;
using VokeriApplication::RecorderWindow;
using VokeriApplication::SpectrumWindow;

namespace
{
constexpr int kChannel = 1234;
constexpr double kPumpPeriod = 1.0 / 30;

class ChoosingRecorder : public RecorderWindow
{
public:
    std::string answer;

protected:
    bool UserDialogPut(kivPath& path) override
    {
        path.FromSystemPath(answer.c_str());
        return true;
    }
};

std::string WriteTone(const std::string& path, double seconds)
{
    std::vector<float> samples(static_cast<size_t>(seconds * JackServer::kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 880.0 * i / JackServer::kRate));
    std::string error;
    EXPECT_TRUE(Vokeri::WaveWriter::WriteFile(path, samples, JackServer::kRate, error)) << error;
    return path;
}

class MediaWindowsEndToEnd : public WindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        ASSERT_TRUE(server.IsReady()) << server.Log();
        WindowFixture::SetUp();
        Vokeri::Manager::ResetForTests();
        Vokeri::Manager::Get()->GetSettings()->SetValue(Vokeri::PublicNames::cpIsRegisteredLogin, "1");
        client = std::make_unique<Vokeri::Client>();
        std::string value = "127.0.0.1";
        client->WriteSetting(Vokeri::WebApiServers::kHostKey, value);
        value = std::to_string(standIn.Port());
        client->WriteSetting(Vokeri::WebApiServers::kPortKey, value);
        client->SetNameAndPassword("alice", "wonderland");
        client->SetDelegate(&delegate);
        client->SetVersions("VokeriClient", "1.0", "");
        Vokeri::Client* facade = client.get();
        thread = std::make_unique<EngineThread>([facade] { facade->ThreadUpdate(); });
        thread->Start();
        app.realEngine = client.get();
        kivText device("system");
        ASSERT_TRUE(hardware.Play(client.get(), nullptr, nullptr, &device, &device)) << hardware.GetError();
        panel->hardware = &hardware;
        client->Connect();
        client->ApplyRuntimeSettings();
        ASSERT_TRUE(Pump(15, [&] { return delegate.Seen().loggedIn; })) << "no log-in";
        client->SetChannel(kChannel);
        ASSERT_TRUE(Pump(15, [&] { return delegate.Seen().channelConnected && delegate.Seen().channel == kChannel; }));
    }

    void TearDown() override
    {
        WindowFixture::TearDown(); // the windows let go of the engine and the stream first
        thread->Stop();
        hardware.Stop();
        client.reset();
        Vokeri::Manager::ResetForTests();
    }

    // The UI thread: the engine's pump and the windows' timers every 1/30 s, for
    // `seconds` or until `done` (then true).
    bool Pump(
        double seconds, const std::function<bool()>& done = [] { return false; })
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            client->Update();
            app.clock.Advance(kPumpPeriod);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
        return false;
    }

    HarnessProcess Peer(double seconds, std::vector<std::string> options)
    {
        options.insert(options.end(), {"--seconds", std::to_string(seconds)});
        return HarnessProcess(VOKERI_HARNESS_PATH, peerFolder.Path(), "bob", "builder", standIn.Port(), kChannel,
                              options);
    }

    JackServer server;
    StandIn standIn{VOKERI_HARNESS_WORLD};
    TempFolder peerFolder;
    HarnessDelegate delegate{"alice", VOKERI_HARNESS_SOUNDS};
    std::unique_ptr<Vokeri::Client> client;
    std::unique_ptr<EngineThread> thread;
    AudioHardware hardware;
};
}

TEST_F(MediaWindowsEndToEnd, AFilePlayedWithTransmitOnIsHeardByThePeer)
{
    HarnessProcess bob = Peer(12, {});
    auto* player = Open<PlayerWindow>("aupl");
    kivPath file;
    file.FromSystemPath(WriteTone(folder / "tone.wav", 2).c_str());
    player->OnOpenDocument(file);
    ASSERT_TRUE(Pump(30, [&] { return !player->IsLoading(); })) << "the file did not load";
    Hit(player, "loop", 0);
    Pump(2); // the peer has joined by now
    Hit(player, "bPly");
    EXPECT_TRUE(Pump(10, [&] { return !player->Handler().IsPlaying(); })) << "the file did not end";
    EXPECT_TRUE(delegate.Seen().talkStarted);
    ASSERT_TRUE(bob.Wait(30)) << bob.Log();
    EXPECT_GT(ReportNumber(bob.Log(), "heard "), 0.5) << bob.Log();
}

TEST_F(MediaWindowsEndToEnd, ThePeersTalkIsRecordedAtTheStreamsRateAndShowsInTheSpectrum)
{
    auto* recorder = Open<ChoosingRecorder>("aure");
    auto* spectrum = Open<SpectrumWindow>("spct");
    recorder->answer = folder / "talk.wav";
    Hit(recorder, "bCho");
    Hit(recorder, "bRec");
    ASSERT_TRUE(recorder->Recorder().IsRecording());

    HarnessProcess bob = Peer(9, {"--mic", WriteTone(folder / "peer.wav", 2), "--talk"});
    float loudest = 0;
    Pump(12, [&] {
        for (int i = 0; i < SpectrumWindow::kBands; ++i)
            loudest = std::max(loudest, hardware.GetOutputAnalyser().GetBar(i));
        return bob.Wait(0);
    });
    EXPECT_GT(loudest, 0.1f) << "no bars while the peer talked";
    Close(spectrum);
    Close(recorder);

    std::vector<float> samples;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(Vokeri::WaveReader::ReadFile(folder / "talk.wav", {}, samples, rate, error)) << error;
    EXPECT_EQ(rate, JackServer::kRate);
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.1f) << samples.size() << " samples";
    EXPECT_GT(samples.size(), static_cast<size_t>(JackServer::kRate)) << "less than a second of the talk";
}
