/*
 * Keeps count of who holds the process-wide PortAudio and looks up its devices. Acquire and
 * Release move holders, and the library is started or terminated only on the way up from 0 or back
 * down to it. Once kept is set, both ends change: Release no longer terminates, and the next
 * Acquire only counts. The device lookups ask PortAudio directly, so they need it initialised.
 */
#include "Audio/PortAudioSystem.h"

#include "Audio/DefaultDevice.h"
#include "Audio/JackStream.h"
#include "kivText.h"

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <vector>

namespace VokeriApplication
{
namespace
{

// A plain int is enough because Acquire and Release run on the main thread only.
int holders = 0;
// Set once PortAudio was left initialised because its JACK client could not be closed:
// it stays so for the rest of the run.
bool kept = false;

void QuietAlsa(const char*, int, const char*, int, const char*, ...)
{
}

void SilenceChatter()
{
    snd_lib_error_set_handler(QuietAlsa);
    JackStream::SilenceChatter();
}

int Channels(const PaDeviceInfo* info, bool input)
{
    return input ? info->maxInputChannels : info->maxOutputChannels;
}

// PortAudio's devices in its order, so an index into the list is a device index.
std::vector<DefaultDevice::Device> ListDevices()
{
    std::vector<DefaultDevice::Device> devices;
    const int count = Pa_GetDeviceCount();
    for (int device = 0; device < count; ++device)
    {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
        const PaHostApiInfo* api = info ? Pa_GetHostApiInfo(info->hostApi) : nullptr;
        if (!info)
        {
            // Skipping the device would shift the later ones: with device 1 unreadable, device 2
            // would be listed at 1.
            devices.push_back({});
            continue;
        }
        devices.push_back({info->name ? info->name : "", api && api->type == paJACK, info->maxInputChannels,
                           info->maxOutputChannels});
    }
    return devices;
}

int DefaultOf(bool input)
{
    const PaDeviceIndex device = input ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
    return device == paNoDevice ? -1 : device;
}

}

bool PortAudioSystem::Acquire(std::string& error)
{
    if (holders > 0)
    {
        ++holders;
        return true;
    }
    if (kept)
    {
        holders = 1;
        return true;
    }
    // Has to come before Pa_Initialize, which probes the ALSA and JACK devices and so sets off
    // their messages.
    SilenceChatter();
    const PaError code = Pa_Initialize();
    if (code != paNoError)
    {
        // holders is still 0, so a Release after this failure does nothing.
        error = std::string("cannot start PortAudio: ") + Pa_GetErrorText(code);
        return false;
    }
    holders = 1;
    return true;
}

void PortAudioSystem::Release()
{
    // The zero test stops an unmatched Release from going negative, and the decrement comes before
    // the kept test so that the count stays right in a kept run.
    if (holders == 0 || --holders > 0 || kept)
        return;
    // PortAudio's JACK host asserts that its client closes; that needs the server to answer.
    kept = !SoundServerAnswers();
    if (!kept)
        Pa_Terminate();
}

void PortAudioSystem::ReleaseAndKeep()
{
    // Set first, so that Release only counts down and neither asks the server nor terminates.
    kept = true;
    Release();
}

bool PortAudioSystem::SoundServerAnswers()
{
    return Pa_HostApiTypeIdToHostApiIndex(paJACK) < 0 || JackStream::ServerAnswers();
}

int PortAudioSystem::FindDevice(const kivText& name, bool input)
{
    if (name.Length() > 0)
    {
        const int count = Pa_GetDeviceCount();
        for (int device = 0; device < count; ++device)
        {
            const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
            if (info && info->name && name.IsEqual(info->name) && Channels(info, input) > 0)
                return device;
        }
    }
    return DefaultDevice::Choose(ListDevices(), input, DefaultOf(input));
}

std::string PortAudioSystem::DeviceName(int device)
{
    const PaDeviceInfo* info = device >= 0 ? Pa_GetDeviceInfo(device) : nullptr;
    return info && info->name ? info->name : "";
}

}
