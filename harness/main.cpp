// vokeri-harness: a command-line host of the engine, standing in for the desktop client
// until it exists. It takes the desktop client's command line ("-prefspath", "-user",
// "-pass") and its own options:
//
//   --info               report the engine's identity and files, and stop
//   --service HOST:PORT  the service (default: a vokeri-standin it starts on loopback)
//   --channel N          the channel to join after the log-in
//   --mic FILE.wav       the microphone: a 16-bit 44100 Hz WAV file
//   --talk               hold the talk button while the microphone file plays
//   --talks N            talk the microphone file N times (default 1), 2 s apart
//   --speaker FILE.wav   where to write what the engine plays
//   --seconds S          how long to run (default 10)
//   --name LABEL         the label of its printed lines (default "harness")
//   --device             play through the sound device instead of the files: the
//                        microphone is the device's input, a talk lasts 2 s (no --mic,
//                        no --speaker)
//   --input NAME         with --device: the input device (default: the settings')
//   --output NAME        with --device: the output device (default: the settings')
//   --ops FILE           run the facade operations of FILE ("-": standard input) once
//                        logged in; see OperationScript.h
//
// It runs the engine thread, the 1/30 s update pump on its main thread, and an audio
// thread feeding 512-frame blocks at 44100 Hz in real time (with --device, the device's
// stream); it prints each delegate call as one line and closes with a short report and,
// with the files, when the talk reached each stage of its sound path on the monotonic
// clock (TalkStages.h; a listener also watches its received ring for them).
// SIGINT and SIGTERM end the run early the same way. A refused command line ends with
// status 2, a failure with status 1.
#include "AudioLoop.h"
#include "CommandLineOverrides.h"
#include "DeviceAudio.h"
#include "EngineThread.h"
#include "EventLoop.h"
#include "HarnessDelegate.h"
#include "HarnessOptions.h"
#include "IClient.h"
#include "OperationScript.h"
#include "QuitSignals.h"
#include "Settings.h"
#include "StandInProcess.h"
#include "TalkStages.h"
#include "SystemFolders.h"
#include "Versions.h"
#include "WaveReader.h"
#include "WaveWriter.h"
#include "WebApiServers.h"

#include <glib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace
{
using Options = HarnessOptions;

// The identity the engine sends the service at the log-in.
const char* const kApplicationName = "VokeriClient";
const char* const kApplicationVersion = "1.0";

// Set by SIGINT and SIGTERM (through the main thread's GLib context).
std::atomic<bool> quitRequested{false};

int ReportInfo()
{
    Vokeri::Versions versions;
    versions.SetApplicationName(kApplicationName);
    versions.SetApplicationVersion(kApplicationVersion);
    Vokeri::Settings settings;
    Vokeri::Text preferences;
    settings.BuildPrefsPath(preferences);
    std::printf("engine identity: %s\n", versions.AllTogether().c_str());
    std::printf("interface language: %s\n", Vokeri::Versions::LocaleGetLanguage().c_str());
    std::printf("preferences file: %s\n", preferences.c_str());
    std::printf("application support: %s\n", SystemFolders::ApplicationSupportFolder().c_str());
    return 0;
}

// The engine's web API goes to the service; the log-in then names the push server.
void PointAtService(Vokeri::IClient& client, const std::string& host, int port)
{
    std::string value = host;
    client.WriteSetting(Vokeri::WebApiServers::kHostKey, value);
    value = std::to_string(port);
    client.WriteSetting(Vokeri::WebApiServers::kPortKey, value);
    std::string name, password;
    client.GetNameAndPassword(name, password);
    client.SetNameAndPassword(name, password);
}

// The text database hand-over of start-up: the user's copy when there is one.
void LoadLocalizerDatabase(Vokeri::IClient& client)
{
    const std::string path = SystemFolders::ApplicationSupportFolder() + "/Vokeri/VokeriLocalization.xml";
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return;
    std::string xml;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        xml.append(chunk, n);
    std::fclose(file);
    client.LocalizeSetup(xml);
}

// The talks of --talk: each pressed once the push link has been up on the wanted
// channel for 2 s (so the other clients have joined, and again after a reconnection),
// released when the microphone file has played.
class TalkScript
{
public:
    TalkScript(Vokeri::IClient& client, Microphone& audio, const Options& options)
        : client(client), audio(audio), options(options), talksLeft(options.talk ? options.talks : 0)
    {
    }

    void Step(const HarnessDelegate::Tally& seen, double now)
    {
        if (seen.loggedIn && options.channel && seen.channel != options.channel && !asked)
        {
            client.SetChannel(options.channel);
            asked = true;
        }
        const bool ready = seen.channelConnected && (!options.channel || seen.channel == options.channel);
        if (!ready)
            readySince = -1;
        else if (readySince < 0)
            readySince = now;
        if (pressed)
        {
            Release();
            return;
        }
        if (talksLeft > 0 && ready && now - readySince >= 2.0)
            Press();
    }

private:
    void Press()
    {
        client.TalkStart();
        audio.StartMicrophone();
        pressed = true;
    }

    void Release()
    {
        if (!audio.MicrophoneDone())
            return;
        client.TalkEnd();
        pressed = false;
        readySince = -1; // the next talk waits 2 s from here
        --talksLeft;
    }

    Vokeri::IClient& client;
    Microphone& audio;
    const Options& options;
    bool asked = false;
    bool pressed = false;
    int talksLeft;
    double readySince = -1;
};

bool LoadMicrophone(const Options& options, std::vector<float>& samples)
{
    if (options.mic.empty())
        return true;
    int rate = 0;
    std::string error;
    if (!Vokeri::WaveReader::ReadFile(options.mic, {}, samples, rate, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (rate != AudioLoop::kRate)
    {
        std::fprintf(stderr, "microphone file '%s' is at %d Hz, not %d Hz\n", options.mic.c_str(), rate,
                     AudioLoop::kRate);
        return false;
    }
    return true;
}

void Report(const Options& options, const HarnessDelegate& delegate, int rate)
{
    const double heardSeconds = static_cast<double>(delegate.HeardSamples()) / rate;
    const HarnessDelegate::Tally& seen = delegate.Seen();
    // The wire carries 160-sample frames at 8000 Hz.
    const auto frames = [rate](long samples) { return samples * 8000 / rate / 160; };
    std::printf("[%s] report: logged in %s, joined channel %d%s, push link %s, talk %s%s, "
                "voice frames sent %ld, received %ld, heard %.2f s\n",
                options.name.c_str(), seen.loggedIn ? "yes" : "no", seen.channel,
                !options.channel || seen.channel == options.channel ? "" : " (not the one asked)",
                seen.channelConnected ? "up" : "down", seen.talkStarted ? "started" : "not started",
                seen.talkAcknowledged ? " and acknowledged" : "", frames(delegate.SentSamples()),
                frames(delegate.ReceivedSamples()), heardSeconds);
}

// The update pump on the UI thread, with the talks and the operations, for --seconds
// or until SIGINT or SIGTERM; `eachStep` runs after every update.
void RunSession(Vokeri::IClient& client, const HarnessDelegate& delegate, Microphone& microphone,
                const Options& options, int argc, char** argv, const std::function<void()>& eachStep)
{
    TalkScript talk(client, microphone, options);
    OperationScript operations(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    const auto step = std::chrono::microseconds(1000000 / 30);
    auto next = start;
    for (double now = 0; now < options.seconds && !quitRequested;
         now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count())
    {
        client.Update();
        talk.Step(delegate.Seen(), now);
        operations.Step(client, delegate.Seen());
        eachStep();
        next += step;
        std::this_thread::sleep_until(next);
        g_main_context_iteration(nullptr, FALSE);
    }
    operations.Finish();
    if (quitRequested)
        std::printf("[%s] asked to stop: the run ends early\n", options.name.c_str());
}

// The files' sound path: the file-paced audio thread, and the speaker file (`speaker`,
// open when one was asked) written as the sound plays.
int RunWithFiles(Vokeri::IClient& client, HarnessDelegate& delegate, EngineThread& engineThread, TalkStages& stages,
                 const std::vector<float>& microphone, Vokeri::WaveWriter* speaker, const Options& options, int argc,
                 char** argv)
{
    AudioLoop audio(client, microphone, stages);
    bool written = true;
    const auto takeSpeaker = [&] {
        audio.TakeSpeaker([&](const AudioLoop::Block& block) {
            written = written && (!speaker || speaker->Append(block.data(), block.size()));
        });
    };
    audio.Start();
    if (!options.talk)
        stages.Start();
    RunSession(client, delegate, audio, options, argc, argv, takeSpeaker);
    engineThread.Stop();
    audio.Stop();
    stages.Stop();
    takeSpeaker();
    client.SetAudioDelegate(nullptr);
    Report(options, delegate, AudioLoop::kRate);
    std::printf("[%s] clock: speaker file from %.6f s, last microphone start %.6f s (monotonic)\n",
                options.name.c_str(), audio.SpeakerStart(), audio.MicrophoneStart());
    for (int stage = 0; stage < TalkStages::kStages; ++stage)
    {
        const auto which = static_cast<TalkStages::Stage>(stage);
        std::printf("[%s] clock: %s at %.6f s\n", options.name.c_str(), TalkStages::Name(which), stages.At(which));
    }
    std::printf("[%s] clock: played from %lld samples queued\n", options.name.c_str(),
                static_cast<long long>(stages.DepthAtPlaying()));
    if (audio.LostSpeakerBlocks() > 0)
        std::printf("[%s] speaker: %ld blocks lost\n", options.name.c_str(), audio.LostSpeakerBlocks());
    if (!speaker || (speaker->Finish() && written))
        return 0;
    std::fprintf(stderr, "%s\n", speaker->Error().c_str());
    return 1;
}

// --device: the sound device's stream drives the engine's audio path.
int RunWithDevice(Vokeri::IClient& client, HarnessDelegate& delegate, EngineThread& engineThread,
                  const Options& options, int argc, char** argv)
{
    DeviceAudio device;
    if (!device.Open(client, options.input, options.output))
    {
        std::fprintf(stderr, "%s\n", device.GetError().c_str());
        engineThread.Stop();
        return 1;
    }
    RunSession(client, delegate, device, options, argc, argv, [] {});
    engineThread.Stop();
    device.Stop();
    client.SetAudioDelegate(nullptr);
    Report(options, delegate, device.GetSampleRate());
    std::printf("[%s] device: %ld frames at %d Hz\n", options.name.c_str(), device.FramesRun(), device.GetSampleRate());
    return 0;
}
}

int main(int argc, char** argv)
{
    Options options;
    std::string refusal;
    if (!options.Parse(argc, argv, refusal))
    {
        std::fprintf(stderr,
                     "vokeri-harness: %s\n"
                     "usage: %s [--info] [--service HOST:PORT] [--channel N] [--mic FILE.wav [--talk [--talks N]]]\n"
                     "       [--speaker FILE.wav] [--seconds S] [--name LABEL] [--ops FILE]\n"
                     "       [--device [--input NAME] [--output NAME] [--talk [--talks N]]]\n"
                     "       [-prefspath PATH] [-user NAME] [-pass PASSWORD]\n",
                     refusal.c_str(), argv[0]);
        return 2;
    }
    Vokeri::CommandLineOverrides::Process(argc, argv);
    if (options.info)
        return ReportInfo();
    QuitSignals quitSignals([] { quitRequested = true; });

    std::vector<float> microphone;
    if (!LoadMicrophone(options, microphone))
        return 1;
    std::string unreadable;
    if (!OperationScript::Readable(options.ops, unreadable))
    {
        std::fprintf(stderr, "%s\n", unreadable.c_str());
        return 1;
    }
    // A speaker file that cannot be written is found before the run, not after it.
    std::unique_ptr<Vokeri::WaveWriter> speaker;
    if (!options.speaker.empty())
    {
        speaker.reset(new Vokeri::WaveWriter);
        if (!speaker->Open(options.speaker, AudioLoop::kRate))
        {
            std::fprintf(stderr, "%s\n", speaker->Error().c_str());
            return 1;
        }
    }
    std::unique_ptr<StandInProcess> standIn;
    std::string host = options.serviceHost;
    int port = options.servicePort;
    if (host.empty())
    {
        standIn.reset(new StandInProcess(VOKERI_STANDIN_PATH));
        if (!standIn->Start())
        {
            std::fprintf(stderr, "%s\n", standIn->Error().c_str());
            return 1;
        }
        host = "127.0.0.1";
        port = standIn->Port();
    }

    std::unique_ptr<Vokeri::IClient> client(Vokeri::IClient::Create());
    HarnessDelegate delegate(options.name, VOKERI_HARNESS_SOUNDS);
    LoadLocalizerDatabase(*client);
    PointAtService(*client, host, port);
    client->SetDelegate(&delegate);
    client->SetAudioDelegate(&delegate);
    client->SetVersions(kApplicationName, kApplicationVersion, "");
    Vokeri::IClient* engine = client.get();
    TalkStages stages;
    EngineThread engineThread([engine, &stages] {
        const double start = TalkStages::Now();
        engine->ThreadUpdate();
        stages.AfterStep(start);
    });
    if (!engineThread.Start())
    {
        std::fprintf(stderr, "cannot start the engine thread\n");
        return 1;
    }
    client->Connect();
    client->ApplyRuntimeSettings();
    if (options.device)
        return RunWithDevice(*client, delegate, engineThread, options, argc, argv);
    return RunWithFiles(*client, delegate, engineThread, stages, microphone, speaker.get(), options, argc, argv);
}
