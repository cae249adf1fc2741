#pragma once
#include "IClient.h"

#include <atomic>
#include <thread>
#include <vector>

// Stands in for the sound device: a thread that hands the engine 512-frame mono blocks
// at 44100 Hz, paced in real time, taking the microphone from a sound (played once,
// from the moment StartMicrophone is called) and keeping what the engine plays for
// the speaker file. Everything it needs is allocated before the thread starts.
class AudioLoop
{
public:
    static constexpr int kRate = 44100;
    static constexpr int kFrames = 512;

    // `microphone` at kRate; room for `seconds` of speaker output.
    AudioLoop(Vokeri::IClient& client, std::vector<float> microphone, double seconds);
    ~AudioLoop();

    void Start();
    void Stop();

    // UI thread: the microphone sound begins with the next block.
    void StartMicrophone() { micStarted.store(true); }
    bool MicrophoneDone() const { return micDone.load(); }
    // After Stop: what the engine played.
    const std::vector<float>& Speaker() const { return speaker; }

private:
    void Run();
    void FillMicrophone(float* block);

    Vokeri::IClient& client;
    const std::vector<float> microphone;
    std::vector<float> speaker; // audio thread until Stop
    size_t micAt = 0;           // audio thread
    std::atomic<bool> micStarted{false}; // UI writes, audio reads
    std::atomic<bool> micDone{false};    // audio writes, UI reads
    std::atomic<bool> running{false};
    std::thread thread;
};
