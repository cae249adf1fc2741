#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

namespace Vokeri
{
class AudioBuffer;
class CommunicationEngine;
}

// When a talk reached each stage of its sound path, on the system's monotonic clock
// (seconds), which all processes share, so that a talker's and a listener's times line
// up. Stream in fills on the talker, stream out on the listener; a harness client is one
// or the other, so both sets are kept and the unused one stays unreached.
// Each stage has one observing thread: the audio thread after each device block (at
// the block's start), the engine thread after each step (at the step's start), and,
// between Start and Stop, a watcher thread that looks at stream out every quarter
// millisecond for the frames that arrive between steps. Times are read after all three
// have stopped.
class TalkStages
{
public:
    enum Stage
    {
        PressTaken,      // engine: the step that took the talk command
        RisingEdge,      // audio: stream in took the half second before the press
        FirstSent,       // engine: the step that sent the first frames
        SendingResumed,  // engine: the first step to send again after one that sent nothing (the acknowledgement)
        PreloadSent,     // engine: the step after which more than a receive preload had gone out
        FirstReceived,   // watcher: stream out took the first decoded frame
        PreloadReceived, // watcher: stream out holds more than its preload
        Playing,         // audio: the block that first read stream out
        kStages
    };

    // UI thread, once the engine's rings exist (the facade made them).
    TalkStages();
    ~TalkStages();
    TalkStages(const TalkStages&) = delete;
    TalkStages& operator=(const TalkStages&) = delete;

    // Audio thread, after the block that began at `blockStart`.
    void AfterBlock(double blockStart);
    // Engine thread, after the step that began at `stepStart`.
    void AfterStep(double stepStart);
    // UI thread: the watcher runs until Stop, or until both of its stages are reached.
    void Start();
    void Stop();

    // After every observer stopped: when `stage` was reached; -1 never.
    double At(Stage stage) const { return at[stage]; }
    // After the audio thread stopped: stream out's samples when it began to play; -1 never.
    int64_t DepthAtPlaying() const { return depthAtPlaying; }
    static const char* Name(Stage stage);
    static double Now();

private:
    void Watch();
    void Reach(Stage stage, bool now, double when);

    const Vokeri::AudioBuffer& streamIn;
    const Vokeri::AudioBuffer& streamOut;
    const Vokeri::CommunicationEngine& engine;
    int64_t readBeforeBlock = 0;   // audio thread: stream out's read count
    int64_t depthAtPlaying = -1;   // audio thread
    int64_t readAfterLastStep = 0; // engine thread: stream in's read count
    bool pausedAfterFirst = false; // engine thread: a step after the first frames sent nothing
    double at[kStages] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::atomic<bool> watching{false};
    std::thread watcher;
};
