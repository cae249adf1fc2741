#pragma once

#include "Audio/zunFFTHelper.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class kivText;
struct PaStreamCallbackTimeInfo;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{

class JackStream;
class PlayerHandler;

// The desktop's sound stream: a PortAudio full-duplex stream of mono float samples,
// kFramesPerBuffer frames a buffer, at the devices' default rate; on JACK's `system`
// device (named, or the default while a JACK server runs) a JACK client of its own
// instead, so PortAudio, whose start opens every ALSA plug-in, stays unstarted. In client mode every
// buffer goes through the engine's AudioProcess, wrapped by the optional file player;
// in test mode the stream passes the microphone through (0), echoes it two seconds
// late (1), plays a 440 Hz tone (2) or plays silence (any other mode), metering both
// sides. Either way it can feed the two spectrum taps.
//
// Play, Stop and the setters run on the main thread; OnSamples runs on PortAudio's
// callback thread and allocates nothing.
class AudioHardware
{
public:
    static constexpr int kFramesPerBuffer = 512;
    // Capacity of the stream's own callback buffers; longer buffers play silence.
    static constexpr int kMaxFrames = 2048;
    static constexpr int kNoTestMode = -1;
    // The client-mode work on each block, in place: the engine's AudioProcess.
    using BlockProcess = void (*)(void* context, float* samples, int count);

    AudioHardware();
    virtual ~AudioHardware();
    AudioHardware(const AudioHardware&) = delete;
    AudioHardware& operator=(const AudioHardware&) = delete;

    // Opens and starts the stream; a stream already open is stopped first. Device names
    // that are null come from the client's settings "audiodevice.input" and
    // "audiodevice.output"; a name no device has means the default device. False with
    // GetError saying what failed (naming the devices) when no stream runs.
    bool Play(Vokeri::IClient* client, void* unused, bool* unusedFlag, kivText* inputName, kivText* outputName);
    bool PlayForClient(Vokeri::IClient* client, void* unused = nullptr);
    bool PlayForTest(void* unused, bool* unusedFlag, kivText* inputName, kivText* outputName);
    void Stop();

    // Sets up the per-buffer work at rate as Play does once the stream is open (client
    // mode with process, else test mode), without touching a device; OnSamples can then
    // be driven with buffers.
    void Prepare(BlockProcess process, void* context, int rate);

    // Installs or (with null) removes the file player; on return the callback no longer
    // uses a player that was removed.
    void SetPlayer(PlayerHandler* player);
    void SetTestMode(int mode) { testMode.store(mode); }
    void Mute(bool on) { muted.store(on); }
    float GetLevelIn() const { return levelIn.load(); }
    float GetLevelOut() const { return levelOut.load(); }
    // bars > 0 sets both taps up (rate, bars, centres from 500 to 5000 Hz) and turns them
    // on; 0 turns them off. False when the taps stay off.
    bool ActivateFFT(int bars);
    const zunFFTHelper& GetInputAnalyser() const { return inputAnalyser; }
    const zunFFTHelper& GetOutputAnalyser() const { return outputAnalyser; }

    bool IsPlaying() const { return stream != nullptr || jack != nullptr; }
    int GetSampleRate() const { return rate; }
    const std::string& GetError() const { return error; }

    // Audio thread: one buffer. ins[0] holds the microphone; outs[0] receives the
    // speaker's samples, copied to any further output channels.
    virtual void OnSamples(float** ins, unsigned long nIns, float** outs, unsigned long nOuts, unsigned long frames);

    // The test meters' rule: the level rises towards 1.5·ln(1 + peak) at 20 full scales
    // a second and falls at 1 a second (peak capped at 0.99).
    void Measure(float* level, const float* samples, int n) const;

private:
    static int Callback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* timeInfo,
                        unsigned long statusFlags, void* user);
    static void JackBlock(const float* input, float* output, unsigned long frames, void* user);
    // One block through the stream's link; false once the link is cut.
    static bool Serve(const void* input, void* output, unsigned long frames, void* user);
    static void ClientProcess(void* client, float* samples, int count);
    void Deliver(const void* input, void* output, unsigned long frames);

    bool Fail(const std::string& why);
    bool OpenStream(Vokeri::IClient* client, const kivText& inputName, const kivText& outputName);
    bool OpenJack(Vokeri::IClient* client);
    void PrepareFor(Vokeri::IClient* client, int streamRate);
    void ProcessClient(const float* in, float* out, int n);
    void ProcessTestAudio(const float* in, float* out, int n);
    void Echo(const float* in, float* out, int n);
    void WaitForCallbackOut() const;
    void CloseStream();

    // The stream's way to this object, so a stream left open can be cut off from it.
    struct StreamLink;

    // Written by the main thread while no stream runs, read by the callback.
    BlockProcess process = nullptr;
    void* processContext = nullptr;
    int rate = 0;
    std::vector<float> echoRing;      // rate × 4 samples (test mode)
    int echoDelay = 0;                // rate × 2 samples
    void* stream = nullptr;           // PaStream*
    std::unique_ptr<JackStream> jack; // in place of the PortAudio stream
    StreamLink* link = nullptr;       // the stream's callback argument, with the stream
    std::string error;                // main thread only

    // Written by the main thread, read by the callback.
    std::atomic<PlayerHandler*> player{nullptr};
    std::atomic<int> testMode{kNoTestMode};
    std::atomic<bool> muted{false};
    std::atomic<bool> spectrumOn{false};
    // Written by the callback, read by the main thread.
    std::atomic<float> levelIn{0};
    std::atomic<float> levelOut{0};
    // True from Prepare to Stop: the fields above are set up. Gives the callback's
    // thread (started by the sound server) a view of them.
    std::atomic<bool> ready{false};
    // True while the callback runs; with the pointers above, a sequentially consistent
    // pair that lets the main thread wait until the callback has let go of them.
    std::atomic<bool> inCallback{false};

    // Callback only: this stream's own buffers, and the test signals' positions.
    float inputBuffer[kMaxFrames] = {};
    float outputBuffer[kMaxFrames] = {};
    float work[kMaxFrames] = {};
    int echoPosition = 0;
    int echoFilled = 0; // samples in the ring, up to the delay
    int toneSample = 0; // modulo the rate
    zunFFTHelper inputAnalyser;
    zunFFTHelper outputAnalyser;
};

}
