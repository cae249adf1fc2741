/*
 * Picks a stream's device by trying wishes in order of preference, each over the whole list, so
 * list order decides only between devices that meet the same wish.
 */
#include "Audio/DefaultDevice.h"

#include <functional>

namespace VokeriApplication
{
namespace
{
int First(const std::vector<DefaultDevice::Device>& devices, bool input,
          const std::function<bool(const DefaultDevice::Device&)>& wanted)
{
    for (size_t i = 0; i < devices.size(); ++i)
    {
        const DefaultDevice::Device& device = devices[i];
        // Channels count per direction: a playback-only `pipewire` is passed over when an input is
        // wanted.
        if ((input ? device.inputs : device.outputs) > 0 && wanted(device))
            return static_cast<int>(i);
    }
    return -1;
}
}

int DefaultDevice::Choose(const std::vector<Device>& devices, bool input, int fallback)
{
    const std::function<bool(const Device&)> preferred[] = {
        [](const Device& d) { return d.jack && d.name == "system"; },
        [](const Device& d) { return !d.jack && d.name == "pipewire"; },
        [](const Device& d) { return !d.jack && d.name == "pulse"; },
        // ALSA names a card's devices "<card>: <device> (hw:<card>,<device>)".
        [](const Device& d) { return !d.jack && d.name.find("(hw:") != std::string::npos; },
    };
    // With a card's "(hw:0,0)" at index 0 and `pulse` at 1, both with channels, the `pulse` pass
    // runs earlier and gives 1.
    for (const auto& wanted : preferred)
    {
        const int found = First(devices, input, wanted);
        if (found >= 0)
            return found;
    }
    return fallback;
}

}
