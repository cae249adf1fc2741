#pragma once

#include "AudioData.h"

namespace Vokeri
{

// Cue tones, synthesised once per sound-stream set-up at the device rate.
// NewSignal allocates; playing the block afterwards does not.

// 50 ms of 500 Hz at 0.1: the talk has started.
class AudioSignalStartTalk : public AudioData
{
public:
    void NewSignal(int rate);
};

// 50 ms of 1000 Hz at 0.1: the server acknowledged the talk.
class AudioSignalAckTalk : public AudioData
{
public:
    void NewSignal(int rate);
};

// 100 ms of one-sided noise (0..0.1) under a half-sine envelope: the talk has ended.
class AudioSignalEndTalk : public AudioData
{
public:
    void NewSignal(int rate);
};

// 200 ms of the same noise burst: a new channel event.
class AudioSignalNewEvent : public AudioData
{
public:
    void NewSignal(int rate);
};

}
