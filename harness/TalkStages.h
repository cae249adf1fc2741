#pragma once
#include <cstdint>

namespace Vokeri
{
class AudioBuffer;
}

// Where a talk is, seen from the audio thread once each device block: the first block
// at which each stage of the sound path was reached, read from the engine's two rings.
// Stream in fills on the talker, stream out on the listener; a harness client is one
// or the other, so both sets are kept and the unused one stays unreached.
// Audio thread writes and reads; the UI thread reads only after the thread has stopped.
class TalkStages
{
public:
    enum Stage
    {
        TrailQueued,   // stream in took the half second before the press: the step took the command
        FirstEncoded,  // the engine's transmit took the first codec frame
        BacklogSent,   // what stream in held is sent, up to one codec frame
        FirstReceived, // stream out took the first decoded frame
        Playing,       // stream out's preload was reached: the speaker plays
        kStages
    };

    // UI thread, once the engine's rings exist (the facade made them).
    TalkStages();
    // Audio thread, after each block.
    void Observe(long block);
    // Block at which `stage` was reached first; -1 never.
    long BlockOf(Stage stage) const { return reached[stage]; }
    static const char* Name(Stage stage);

private:
    void Reach(Stage stage, bool now, long block);

    const Vokeri::AudioBuffer& streamIn;
    const Vokeri::AudioBuffer& streamOut;
    long reached[kStages] = {-1, -1, -1, -1, -1};
};
