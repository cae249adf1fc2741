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
// stream); it prints each delegate call as one line and closes with a short report.
#include "AudioLoop.h"
#include "CommandLineOverrides.h"
#include "DeviceAudio.h"
#include "EngineThread.h"
#include "EventLoop.h"
#include "HarnessDelegate.h"
#include "IClient.h"
#include "OperationScript.h"
#include "Settings.h"
#include "SystemFolders.h"
#include "StandInProcess.h"
#include "Versions.h"
#include "WavFile.h"
#include "WebApiServers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace
{
struct Options
{
    bool info = false;
    std::string service;
    int channel = 0;
    std::string mic;
    bool talk = false;
    int talks = 1;
    std::string speaker;
    double seconds = 10;
    std::string name = "harness";
    bool device = false;
    std::string input;
    std::string output;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--info")
            options.info = true;
        else if (option == "--talk")
            options.talk = true;
        else if (option == "--device")
            options.device = true;
        else if (!hasValue)
            continue; // "-prefspath" and the rest are the engine's
        else if (option == "--service")
            options.service = argv[++i];
        else if (option == "--channel")
            options.channel = std::atoi(argv[++i]);
        else if (option == "--talks")
            options.talks = std::atoi(argv[++i]);
        else if (option == "--mic")
            options.mic = argv[++i];
        else if (option == "--speaker")
            options.speaker = argv[++i];
        else if (option == "--seconds")
            options.seconds = std::atof(argv[++i]);
        else if (option == "--name")
            options.name = argv[++i];
        else if (option == "--input")
            options.input = argv[++i];
        else if (option == "--output")
            options.output = argv[++i];
    }
    if (options.device)
        return options.seconds > 0 && options.talks > 0 && options.mic.empty() && options.speaker.empty();
    return options.seconds > 0 && options.talks > 0 && (!options.talk || !options.mic.empty());
}

int ReportInfo()
{
    Vokeri::Versions versions;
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
    if (!WavFile::Read(options.mic, samples, rate, error))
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
                options.channel && seen.channel == options.channel ? "" : " (not the one asked)",
                seen.channelConnected ? "up" : "down", seen.talkStarted ? "started" : "not started",
                seen.talkAcknowledged ? " and acknowledged" : "", frames(delegate.SentSamples()),
                frames(delegate.ReceivedSamples()), heardSeconds);
}

// The update pump on the UI thread, with the talks and the operations, for --seconds.
void RunSession(Vokeri::IClient& client, const HarnessDelegate& delegate, Microphone& microphone,
                const Options& options, int argc, char** argv)
{
    TalkScript talk(client, microphone, options);
    OperationScript operations(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    const auto step = std::chrono::microseconds(1000000 / 30);
    auto next = start;
    for (double now = 0; now < options.seconds;
         now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count())
    {
        client.Update();
        talk.Step(delegate.Seen(), now);
        operations.Step(client, delegate.Seen());
        next += step;
        std::this_thread::sleep_until(next);
    }
}

// The files' sound path: the file-paced audio thread, then the speaker file.
int RunWithFiles(Vokeri::IClient& client, HarnessDelegate& delegate, EngineThread& engineThread,
                 const std::vector<float>& microphone, const Options& options, int argc, char** argv)
{
    AudioLoop audio(client, microphone, options.seconds);
    audio.Start();
    RunSession(client, delegate, audio, options, argc, argv);
    engineThread.Stop();
    audio.Stop();
    client.SetAudioDelegate(nullptr);
    Report(options, delegate, AudioLoop::kRate);
    std::printf("[%s] clock: speaker file from %.6f s, last microphone start %.6f s (monotonic)\n",
                options.name.c_str(), audio.SpeakerStart(), audio.MicrophoneStart());
    if (options.speaker.empty())
        return 0;
    std::string error;
    if (WavFile::Write(options.speaker, audio.Speaker(), AudioLoop::kRate, error))
        return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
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
    RunSession(client, delegate, device, options, argc, argv);
    engineThread.Stop();
    device.Stop();
    client.SetAudioDelegate(nullptr);
    Report(options, delegate, device.GetSampleRate());
    std::printf("[%s] device: %ld frames at %d Hz\n", options.name.c_str(), device.FramesRun(),
                device.GetSampleRate());
    return 0;
}
}

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: %s [--info] [--service HOST:PORT] [--channel N] [--mic FILE.wav [--talk [--talks N]]]\n"
                     "       [--speaker FILE.wav] [--seconds S] [--name LABEL] [--ops FILE]\n"
                     "       [--device [--input NAME] [--output NAME] [--talk [--talks N]]]\n"
                     "       [-prefspath PATH] [-user NAME] [-pass PASSWORD]\n",
                     argv[0]);
        return 2;
    }
    Vokeri::CommandLineOverrides::Process(argc, argv);
    if (options.info)
        return ReportInfo();

    std::vector<float> microphone;
    if (!LoadMicrophone(options, microphone))
        return 1;
    std::unique_ptr<StandInProcess> standIn;
    std::string host = "127.0.0.1";
    int port = 0;
    if (options.service.empty())
    {
        standIn.reset(new StandInProcess(VOKERI_STANDIN_PATH));
        if (!standIn->Start())
        {
            std::fprintf(stderr, "%s\n", standIn->Error().c_str());
            return 1;
        }
        port = standIn->Port();
    }
    else
    {
        const size_t colon = options.service.rfind(':');
        host = options.service.substr(0, colon);
        port = colon == std::string::npos ? 80 : std::atoi(options.service.c_str() + colon + 1);
    }

    std::unique_ptr<Vokeri::IClient> client(Vokeri::IClient::Create());
    HarnessDelegate delegate(options.name, VOKERI_HARNESS_SOUNDS);
    LoadLocalizerDatabase(*client);
    PointAtService(*client, host, port);
    client->SetDelegate(&delegate);
    client->SetAudioDelegate(&delegate);
    client->SetVersions("VokeriClient", "1.0", "");
    Vokeri::IClient* engine = client.get();
    EngineThread engineThread([engine] { engine->ThreadUpdate(); });
    if (!engineThread.Start())
    {
        std::fprintf(stderr, "cannot start the engine thread\n");
        return 1;
    }
    client->Connect();
    client->ApplyRuntimeSettings();
    if (options.device)
        return RunWithDevice(*client, delegate, engineThread, options, argc, argv);
    return RunWithFiles(*client, delegate, engineThread, microphone, options, argc, argv);
}
