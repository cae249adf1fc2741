#pragma once

class kivTextsList;

namespace VokeriApplication
{
// The names of the sound devices, as the audio library gives them, in device order: a
// device with an input channel is among the inputs, one with an output channel among the
// outputs (a device can be in both). Main thread only.
class AudioDeviceNames
{
public:
    // Both lists are emptied first; they stay empty when the audio library cannot start.
    static void Read(kivTextsList& inputs, kivTextsList& outputs);
};
}
