#pragma once

#include <string>
#include <vector>

namespace VokeriApplication
{

// The device a stream uses when the preferences name none (or one no device has), as a
// user would want it: JACK's `system` while a JACK server runs (PortAudio lists JACK's
// devices only then), else the desktop's sound server through ALSA's plug-in
// (`pipewire`, then `pulse`), else a sound card, else PortAudio's own default. ALSA's
// own default is not taken first: once ALSA's plug-ins are installed it is the `jack`
// plug-in even while a sound server of the desktop runs. Pure: tested over device lists.
class DefaultDevice
{
public:
    struct Device
    {
        std::string name;
        bool jack = false; // on PortAudio's JACK host API
        int inputs = 0;
        int outputs = 0;
    };

    // The index in devices of the one to use in that direction; `fallback` (PortAudio's
    // default, -1 for none) when none of the above has channels there.
    static int Choose(const std::vector<Device>& devices, bool input, int fallback);
};

}
