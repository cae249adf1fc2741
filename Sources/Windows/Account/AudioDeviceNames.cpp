/*
 * Asks PortAudio for its devices between one Acquire and one Release, and sorts their names by
 * channel direction.
 */
#include "Windows/Account/AudioDeviceNames.h"

#include "Audio/PortAudioSystem.h"
#include "kivTextsList.h"

#include <portaudio.h>

#include <cstdio>
#include <string>

namespace VokeriApplication
{
void AudioDeviceNames::Read(kivTextsList& inputs, kivTextsList& outputs)
{
    inputs.CleanAll();
    outputs.CleanAll();
    std::string error;
    // A failed Acquire returns without a Release; once it succeeds, the path must end in Release.
    if (!PortAudioSystem::Acquire(error))
    {
        std::printf("No sound devices to choose from: %s\n", error.c_str());
        return;
    }
    const int count = Pa_GetDeviceCount();
    for (int device = 0; device < count; ++device)
    {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
        // A device without info or a name is skipped.
        if (!info || !info->name)
            continue;
        if (info->maxInputChannels > 0)
            inputs.Add(info->name);
        if (info->maxOutputChannels > 0)
            outputs.Add(info->name);
    }
    PortAudioSystem::Release();
}
}
