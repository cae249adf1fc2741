/*
 * Runs one mono audio stream, through JACK or PortAudio, and fills each block on the audio thread.
 * Play closes the old stream, picks the sound system and sets up the processing before the new
 * stream starts. A block goes from Serve through Deliver to OnSamples, which hands it to the
 * client between the player's two mixes, or to a test mode. The main thread changes shared fields
 * by clearing a flag and waiting for the block in progress; the StreamLink lets a late callback
 * find that its owner has gone.
 */
#include "Audio/AudioHardware.h"

#include "IClient.h"
#include "Audio/PlayerHandler.h"
#include "Audio/PortAudioSystem.h"
#include "Audio/JackStream.h"
#include "kivText.h"

#include <portaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace VokeriApplication
{

// Main thread writes hardware; the callback counts itself inside while it uses it, so
// emptying the link and waiting for the count to fall cuts the stream off for good.
struct AudioHardware::StreamLink
{
    std::atomic<AudioHardware*> hardware;
    std::atomic<int> inside{0};
};

namespace
{

constexpr float kToneFrequency = 440;
// The longest the main thread waits for a callback in progress (which takes well under
// one buffer's 11.6 ms).
constexpr auto kCallbackWait = std::chrono::milliseconds(500);

void WaitUntilZero(const std::atomic<int>& count)
{
    // The wait ends at the deadline even if the count stays above zero, so a stuck callback cannot
    // hold the main thread.
    const auto deadline = std::chrono::steady_clock::now() + kCallbackWait;
    while (count.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

kivText SettingOr(Vokeri::IClient* client, const kivText* given, const char* key)
{
    // A name passed in wins even when it is empty; an empty result stands for the default device.
    if (given)
        return *given;
    std::string value;
    if (client && client->ReadSetting(key, value))
        return kivText(value.c_str());
    return kivText();
}

// The names PortAudio would resolve to JACK's `system` device while a JACK server runs:
// its own, and none (the default device, first JACK's).
bool IsJackSystem(const kivText& name)
{
    return name.Length() == 0 || name.IsEqual("system");
}

PaStreamParameters Parameters(int device, bool input)
{
    // The information is used unchecked, so the device must be an index that FindDevice returned,
    // not a negative one.
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = 1;
    parameters.sampleFormat = paFloat32;
    parameters.suggestedLatency = input ? info->defaultLowInputLatency : info->defaultLowOutputLatency;
    return parameters;
}

}

AudioHardware::AudioHardware() = default;

AudioHardware::~AudioHardware()
{
    Stop();
}

bool AudioHardware::PlayForClient(Vokeri::IClient* client, void* unused)
{
    return Play(client, unused, nullptr, nullptr, nullptr);
}

bool AudioHardware::PlayForTest(void* unused, bool* unusedFlag, kivText* inputName, kivText* outputName)
{
    return Play(nullptr, unused, unusedFlag, inputName, outputName);
}

bool AudioHardware::Play(Vokeri::IClient* client, void*, bool*, kivText* inputName, kivText* outputName)
{
    // Closes the old stream before any name is resolved, so a failed Play leaves nothing running.
    Stop();
    const kivText input = SettingOr(client, inputName, "audiodevice.input");
    const kivText output = SettingOr(client, outputName, "audiodevice.output");
    // Both sides must suit JACK, since one stream serves both. If JACK cannot be opened or
    // started, PortAudio is tried next.
    if (IsJackSystem(input) && IsJackSystem(output) && OpenJack(client))
        return true;
    // A successful Acquire is balanced by the Release below when opening fails, and otherwise by
    // CloseStream.
    if (!PortAudioSystem::Acquire(error))
        return false;
    if (OpenStream(client, input, output))
        return true;
    PortAudioSystem::Release();
    return false;
}

// False, leaving nothing open, when there is no JACK server or it does not suit.
bool AudioHardware::OpenJack(Vokeri::IClient* client)
{
    auto opening = std::make_unique<JackStream>();
    // The callback receives this link rather than the object, so it can outlive the object if the
    // stream cannot be closed.
    auto* openingLink = new StreamLink{{this}};
    std::string why;
    if (!opening->Open(kFramesPerBuffer, JackBlock, openingLink, why))
    {
        delete openingLink;
        return false;
    }
    // Comes between Open and Start: the rate is known only once the stream is open, and blocks may
    // arrive as soon as it starts.
    PrepareFor(client, opening->Rate());
    jack = std::move(opening);
    link = openingLink;
    if (!jack->Start(why))
    {
        // The stream and its link are already members, so Stop closes and frees them. The reason
        // is dropped because Play goes on to PortAudio.
        Stop();
        return false;
    }
    error.clear();
    return true;
}

void AudioHardware::PrepareFor(Vokeri::IClient* client, int streamRate)
{
    if (client)
    {
        // The client learns the rate and block size before its first block can arrive.
        client->SetAudioInfo(streamRate, kFramesPerBuffer);
        Prepare(ClientProcess, client, streamRate);
    }
    else
        Prepare(nullptr, nullptr, streamRate);
}

bool AudioHardware::Fail(const std::string& why)
{
    error = why;
    return false;
}

bool AudioHardware::OpenStream(Vokeri::IClient* client, const kivText& inputName, const kivText& outputName)
{
    const int outputDevice = PortAudioSystem::FindDevice(outputName, false);
    const int inputDevice = PortAudioSystem::FindDevice(inputName, true);
    // One missing direction is accepted and gives a stream that only records or only plays.
    if (outputDevice < 0 && inputDevice < 0)
        return Fail("no audio device: neither input '" + std::string(inputName.c_text()) + "' nor output '" +
                    outputName.c_text() + "' nor a default device was found");
    PaStreamParameters output{}, input{};
    int streamRate = 44100;
    if (outputDevice >= 0)
    {
        output = Parameters(outputDevice, false);
        streamRate = static_cast<int>(Pa_GetDeviceInfo(outputDevice)->defaultSampleRate);
    }
    if (inputDevice >= 0)
    {
        input = Parameters(inputDevice, true);
        // The input's rate wins when both devices exist: an output at 48000 Hz with an input at
        // 44100 Hz opens at 44100.
        streamRate = static_cast<int>(Pa_GetDeviceInfo(inputDevice)->defaultSampleRate);
    }
    const std::string devices = "input '" + PortAudioSystem::DeviceName(inputDevice) + "', output '" +
                                PortAudioSystem::DeviceName(outputDevice) + "' at " + std::to_string(streamRate) +
                                " Hz";
    PaStream* opened = nullptr;
    auto* opening = new StreamLink{{this}};
    PaError code = Pa_OpenStream(&opened, inputDevice >= 0 ? &input : nullptr, outputDevice >= 0 ? &output : nullptr,
                                 streamRate, kFramesPerBuffer, paClipOff, Callback, opening);
    if (code != paNoError)
    {
        delete opening;
        return Fail("cannot open audio devices (" + devices + "): " + Pa_GetErrorText(code));
    }
    // Must precede Pa_StartStream, because the callback may run before that call returns.
    PrepareFor(client, streamRate);
    code = Pa_StartStream(opened);
    if (code != paNoError)
    {
        // Closed before the link is deleted, since the open stream still holds its address.
        Pa_CloseStream(opened);
        delete opening;
        return Fail("cannot start audio devices (" + devices + "): " + Pa_GetErrorText(code));
    }
    stream = opened;
    link = opening;
    error.clear();
    return true;
}

void AudioHardware::Prepare(BlockProcess blockProcess, void* context, int streamRate)
{
    // The callback raises inCallback before it reads ready, and this side clears ready before it
    // reads inCallback. So either the callback sees false and plays silence, or the wait sees it
    // inside; the plain fields below can then be changed.
    ready.store(false);
    WaitForCallbackOut();
    process = blockProcess;
    processContext = context;
    rate = streamRate;
    echoPosition = 0;
    echoFilled = 0;
    toneSample = 0;
    // The echo ring serves the test modes only.
    echoDelay = process ? 0 : streamRate * 2;
    // The ring holds four seconds and the delay is two: at 44100 Hz, 176400 samples and 88200.
    echoRing.assign(process ? 0 : static_cast<size_t>(streamRate) * 4, 0.0f);
    ready.store(true);
}

void AudioHardware::Stop()
{
    // Works with nothing open too, which Play and the destructor rely on. From here on, blocks
    // that still arrive are silent while the stream closes.
    ready.store(false);
    WaitForCallbackOut();
    if (stream || jack)
        CloseStream();
    levelIn.store(0);
    levelOut.store(0);
    process = nullptr;
    processContext = nullptr;
    // Assigning a new vector gives the memory back, which clear would not.
    echoRing = std::vector<float>();
}

// A stream on a sound server that does not answer (killed or stopped) cannot stop: PortAudio
// would wait for its callback for minutes, then abort the process. It is left open,
// cut off from this object, with its link, and PortAudio with it.
void AudioHardware::CloseStream()
{
    if (jack)
    {
        // When this gives false the link is not deleted, because a late JackBlock would still read
        // through it.
        const bool closed = jack->Close();
        // Cut off either way: reading the count orders the last block before the delete.
        link->hardware.store(nullptr);
        WaitUntilZero(link->inside);
        if (closed)
            delete link;
        jack.reset();
        link = nullptr;
        return;
    }
    if (PortAudioSystem::SoundServerAnswers())
    {
        Pa_StopStream(stream);
        Pa_CloseStream(stream);
        // PortAudio makes no more callbacks once the stream is closed, so nothing holds the link
        // now.
        delete link;
        PortAudioSystem::Release();
    }
    else
    {
        // A callback that comes later finds null here, and Serve then makes Callback return
        // paAbort.
        link->hardware.store(nullptr);
        WaitUntilZero(link->inside);
        PortAudioSystem::ReleaseAndKeep();
    }
    stream = nullptr;
    link = nullptr;
}

void AudioHardware::WaitForCallbackOut() const
{
    // The flag covers the time inside OnSamples only; the link's counter covers the whole of
    // Serve.
    const auto deadline = std::chrono::steady_clock::now() + kCallbackWait;
    while (inCallback.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

void AudioHardware::SetPlayer(PlayerHandler* handler)
{
    // Stored before the wait, so a block that had loaded the old handler can finish before the
    // caller goes on, perhaps to destroy it. Null turns the mixing off.
    player.store(handler);
    WaitForCallbackOut();
}

bool AudioHardware::ActivateFFT(int bars)
{
    // The analysers are changed only while switched off. They are set up for the current rate, and
    // Prepare does not renew them, so a stream at another rate needs another call. Zero bars
    // leaves the spectrum off.
    spectrumOn.store(false);
    WaitForCallbackOut();
    if (bars <= 0)
        return false;
    if (!inputAnalyser.Setup(rate, bars, true, 500, 5000) || !outputAnalyser.Setup(rate, bars, true, 500, 5000))
        return false;
    inputAnalyser.Reserve(kMaxFrames);
    outputAnalyser.Reserve(kMaxFrames);
    spectrumOn.store(true);
    return true;
}

void AudioHardware::ClientProcess(void* client, float* samples, int count)
{
    static_cast<Vokeri::IClient*>(client)->AudioProcess(samples, count);
}

// Audio thread.
int AudioHardware::Callback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                            unsigned long, void* user)
{
    return Serve(input, output, frames, user) ? paContinue : paAbort;
}

// JACK's thread.
void AudioHardware::JackBlock(const float* input, float* output, unsigned long frames, void* user)
{
    // JackBlock has no result with which to end the stream, so a block that is cut off becomes
    // silence.
    if (!Serve(input, output, frames, user))
        std::fill(output, output + frames, 0.0f);
}

// Audio thread.
bool AudioHardware::Serve(const void* input, void* output, unsigned long frames, void* user)
{
    StreamLink& link = *static_cast<StreamLink*>(user);
    // Counted before the pointer is loaded: whoever empties the link and then reads the count
    // either sees this block inside or knows that it will find null.
    link.inside.fetch_add(1);
    AudioHardware* hardware = link.hardware.load();
    if (hardware)
        hardware->Deliver(input, output, frames);
    link.inside.fetch_sub(1);
    return hardware != nullptr;
}

// Audio thread.
void AudioHardware::Deliver(const void* input, void* output, unsigned long frames)
{
    float* out = static_cast<float*>(output);
    // A larger block would overrun the fixed buffers, so it is silenced whole and neither the
    // client nor the player sees it.
    if (frames > static_cast<unsigned long>(kMaxFrames))
    {
        if (out)
            std::fill(out, out + frames, 0.0f);
        return;
    }
    // A stream without an input device passes null; silence stands in, so OnSamples still runs the
    // client or the test mode.
    if (input)
        std::memcpy(inputBuffer, input, frames * sizeof(float));
    else
        std::fill(inputBuffer, inputBuffer + frames, 0.0f);
    float* ins[1] = {inputBuffer};
    float* outs[1] = {outputBuffer};
    OnSamples(ins, 1, outs, 1, frames);
    if (out)
        std::memcpy(out, outputBuffer, frames * sizeof(float));
}

// Audio thread.
void AudioHardware::OnSamples(float** ins, unsigned long nIns, float** outs, unsigned long nOuts, unsigned long frames)
{
    if (nOuts == 0)
        return;
    const int n = static_cast<int>(std::min(frames, static_cast<unsigned long>(kMaxFrames)));
    inCallback.store(true);
    if (!ready.load())
    {
        for (unsigned long channel = 0; channel < nOuts; ++channel)
            std::fill(outs[channel], outs[channel] + n, 0.0f);
        inCallback.store(false);
        return;
    }
    // Read once, so that both analysers get the block or neither does.
    const bool spectrum = spectrumOn.load();
    const float* in = nIns > 0 ? ins[0] : nullptr;
    if (spectrum && in)
        inputAnalyser.Process(in, n);
    if (process && in)
        ProcessClient(in, outs[0], n);
    else if (in && rate > 0 && testMode.load() != kNoTestMode)
        ProcessTestAudio(in, outs[0], n);
    else
        std::fill(outs[0], outs[0] + n, 0.0f);
    // The other channels repeat the first.
    for (unsigned long channel = 1; channel < nOuts; ++channel)
        std::memcpy(outs[channel], outs[0], n * sizeof(float));
    if (spectrum)
        outputAnalyser.Process(outs[0], n);
    inCallback.store(false);
}

// Audio thread.
void AudioHardware::ProcessClient(const float* in, float* out, int n)
{
    // The client's process works in place on one buffer, so the input is copied. PreMix acts on
    // what the client is about to receive, PostMix on what it gave back.
    std::memcpy(work, in, n * sizeof(float));
    PlayerHandler* mixer = player.load();
    if (mixer)
        mixer->PreMix(work, n);
    process(processContext, work, n);
    if (mixer)
        mixer->PostMix(work, n);
    // Muting silences only the output: the client and both mixes have already run, so a playing
    // sound moves on meanwhile.
    if (muted.load())
        std::fill(out, out + n, 0.0f);
    else
        std::memcpy(out, work, n * sizeof(float));
}

void AudioHardware::Measure(float* level, const float* samples, int n) const
{
    float peak = 0;
    for (int i = 0; i < n; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    // A peak of 0.5 aims at 1.5 * ln 1.5, about 0.61; one of 0.99 would give 1.03 and is cut to 1.
    // The level rises by at most 20 a second and falls by at most 1, so a block of 441 samples at
    // 44100 Hz moves it up by at most 0.2 or down by at most 0.01. The caller must ensure that the
    // rate is above zero.
    peak = std::min(peak, 0.99f);
    const float target = std::min(1.0f, 1.5f * std::log(1 + peak));
    const float seconds = static_cast<float>(n) / static_cast<float>(rate);
    if (target > *level)
        *level = std::min(target, *level + 20 * seconds);
    else if (target < *level)
        *level = std::max(target, *level - seconds);
}

// Audio thread.
void AudioHardware::ProcessTestAudio(const float* in, float* out, int n)
{
    float level = levelIn.load();
    Measure(&level, in, n);
    levelIn.store(level);
    switch (testMode.load())
    {
    case 0:
        std::memmove(out, in, n * sizeof(float));
        break;
    case 1:
        Echo(in, out, n);
        break;
    case 2:
        for (int i = 0; i < n; ++i)
        {
            out[i] = static_cast<float>(std::sin(2 * M_PI * kToneFrequency * toneSample / rate));
            // The counter starts again after one second. The tone has a whole number of cycles in
            // that time, so the wave joins without a jump; a fractional frequency would click
            // here.
            toneSample = toneSample + 1 == rate ? 0 : toneSample + 1;
        }
        break;
    default:
        std::fill(out, out + n, 0.0f);
    }
    level = levelOut.load();
    Measure(&level, out, n);
    levelOut.store(level);
}

// Audio thread: out[k] = in[k - delay], silence for the first delay samples.
void AudioHardware::Echo(const float* in, float* out, int n)
{
    const int size = static_cast<int>(echoRing.size());
    // The ring is empty while a client is served, and the index below would then divide by zero.
    if (size == 0)
    {
        std::fill(out, out + n, 0.0f);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const float sample = in[i];
        // Until the delay has passed, the ring holds no sound that old. After that, adding the
        // size keeps the index from going negative: with size 8, delay 4 and position 1, slot (1 +
        // 8 - 4) % 8 = 5 is read.
        if (echoFilled < echoDelay)
        {
            out[i] = 0;
            ++echoFilled;
        }
        else
            out[i] = echoRing[(echoPosition + size - echoDelay) % size];
        echoRing[echoPosition] = sample;
        echoPosition = echoPosition + 1 == size ? 0 : echoPosition + 1;
    }
}

}
