#pragma once
#include "IClient.h"
#include "Microphone.h"
#include "StaticRing.h"
#include "TalkStages.h"

#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// Stands in for the sound device: a thread that hands the engine 512-frame mono blocks
// at 44100 Hz, paced in real time, taking the microphone from a sound (played from
// its start each time StartMicrophone is called) and passing what the engine plays to
// the UI thread through a fixed ring of about 12 s, which TakeSpeaker empties.
// Everything it needs is allocated before the thread starts.
class AudioLoop : public Microphone
{
public:
    static constexpr int kRate = 44100;
    static constexpr int kFrames = 512;

    using Block = std::array<float, kFrames>;

    // `microphone` at kRate; `stages` observes each block on the audio thread.
    AudioLoop(Vokeri::IClient& client, std::vector<float> microphone, TalkStages& stages);
    ~AudioLoop();

    void Start();
    void Stop();

    // UI thread: the microphone sound begins again with the next block.
    void StartMicrophone() override { micStarts.fetch_add(1); }
    // UI thread: the sound of the latest StartMicrophone has played to its end.
    bool MicrophoneDone() const override { return micDone.load() == micStarts.load(); }
    // UI thread: hands each block played since the last call to `sink`, oldest first.
    void TakeSpeaker(const std::function<void(const Block&)>& sink);
    // Blocks the ring had no room for, because the UI thread took none for so long.
    long LostSpeakerBlocks() const { return lostBlocks.load(); }
    // After Stop, on the system's monotonic clock (seconds), which all processes share:
    // when the first speaker sample played, and when the microphone sound last began
    // (-1 never). Blocks run at fixed deadlines, so block n plays at start + n blocks.
    double SpeakerStart() const { return startSeconds; }
    double MicrophoneStart() const;

private:
    void Run();
    void FillMicrophone(float* block);
    double BlockStart(long block) const;

    Vokeri::IClient& client;
    const std::vector<float> microphone;
    Vokeri::StaticRing<Block> speaker; // audio thread puts, UI thread takes
    std::atomic<long> lostBlocks{0};
    size_t micAt = 0;        // audio thread
    int micPlaying = 0;      // audio thread: the start being played, 0 none
    long blocksRun = 0;      // audio thread
    long micStartBlock = -1; // audio thread: the block where the latest start began
    double startSeconds = 0; // audio thread
    TalkStages& stages;
    std::atomic<int> micStarts{0}; // UI writes, audio reads: starts asked
    std::atomic<int> micDone{0};   // audio writes, UI reads: the last start played out
    std::atomic<bool> running{false};
    std::thread thread;
};
