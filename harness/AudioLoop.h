#pragma once
#include "IClient.h"
#include "Microphone.h"

#include <atomic>
#include <thread>
#include <vector>

// Stands in for the sound device: a thread that hands the engine 512-frame mono blocks
// at 44100 Hz, paced in real time, taking the microphone from a sound (played from
// its start each time StartMicrophone is called) and keeping what the engine plays for
// the speaker file. Everything it needs is allocated before the thread starts.
class AudioLoop : public Microphone
{
public:
    static constexpr int kRate = 44100;
    static constexpr int kFrames = 512;

    // `microphone` at kRate; room for `seconds` of speaker output.
    AudioLoop(Vokeri::IClient& client, std::vector<float> microphone, double seconds);
    ~AudioLoop();

    void Start();
    void Stop();

    // UI thread: the microphone sound begins again with the next block.
    void StartMicrophone() override { micStarts.fetch_add(1); }
    // UI thread: the sound of the latest StartMicrophone has played to its end.
    bool MicrophoneDone() const override { return micDone.load() == micStarts.load(); }
    // After Stop: what the engine played.
    const std::vector<float>& Speaker() const { return speaker; }
    // After Stop, on the system's monotonic clock (seconds), which all processes share:
    // when the first speaker sample played, and when the microphone sound last began
    // (-1 never). Blocks run at fixed deadlines, so block n plays at start + n blocks.
    double SpeakerStart() const { return startSeconds; }
    double MicrophoneStart() const;

private:
    void Run();
    void FillMicrophone(float* block);

    Vokeri::IClient& client;
    const std::vector<float> microphone;
    std::vector<float> speaker; // audio thread until Stop
    size_t micAt = 0;           // audio thread
    int micPlaying = 0;         // audio thread: the start being played, 0 none
    long blocksRun = 0;         // audio thread
    long micStartBlock = -1;    // audio thread: the block where the latest start began
    double startSeconds = 0;    // audio thread
    std::atomic<int> micStarts{0}; // UI writes, audio reads: starts asked
    std::atomic<int> micDone{0};   // audio writes, UI reads: the last start played out
    std::atomic<bool> running{false};
    std::thread thread;
};
