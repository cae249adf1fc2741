/*
 * Checks which device is picked when the user named none, on made-up device lists, so no audio
 * system is needed. Each case gives a list, PortAudio's default as the fallback index, and the
 * index expected for input and for output. Choose runs once per direction, because one device need
 * not serve both.
 */
#include "Audio/DefaultDevice.h"

#include <gtest/gtest.h>

using VokeriApplication::DefaultDevice;

namespace
{
DefaultDevice::Device Alsa(const char* name, int inputs = 2, int outputs = 2)
{
    return {name, false, inputs, outputs};
}
// The flag marks a device of the JACK host, which tells JACK's `system` from ALSA's plug-in named
// "jack".
DefaultDevice::Device Jack(const char* name)
{
    return {name, true, 2, 2};
}
const DefaultDevice::Device kCard = Alsa("HDA Intel PCH: ALC892 Analog (hw:0,0)");
// Has no inputs, so in its case input goes to index 1 while output stays at 0.
const DefaultDevice::Device kOutputOnlyCard = Alsa("HDA Intel PCH: HDMI 0 (hw:0,3)", 0, 8);
} // namespace

TEST(DefaultDevice, PrefersJackThenTheDesktopsSoundServerThenACard)
{
    const struct
    {
        const char* name;
        std::vector<DefaultDevice::Device> devices;
        // Returned as it is when no listed device is preferred, including -1 for an empty list.
        int fallback;
        int input;  // index chosen for input
        int output; // and for output
    } cases[] = {
        {"JACK's system over ALSA's jack plug-in, its default",
         {kCard, Alsa("jack"), Alsa("pulse"), Alsa("default"), Jack("system")},
         3,
         4,
         4},
        {"the desktop's server when no JACK server runs",
         {kCard, Alsa("jack"), Alsa("pulse"), Alsa("default")},
         1,
         2,
         2},
        {"PipeWire's own device over its PulseAudio one", {Alsa("pulse"), Alsa("pipewire"), Alsa("default")}, 2, 1, 1},
        {"a card without a sound server", {Alsa("sysdefault"), kCard, Alsa("default")}, 2, 1, 1},
        {"per direction: an output-only card", {kOutputOnlyCard, Alsa("default", 2, 0)}, 1, 1, 0},
        {"JACK's other clients are not the server's system device", {Jack("firewire_pcm"), Alsa("null")}, 1, 1, 1},
        {"nothing known: PortAudio's default", {Alsa("null"), Alsa("default")}, 1, 1, 1},
        {"no device at all", {}, -1, -1, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DefaultDevice::Choose(c.devices, true, c.fallback), c.input) << c.name;
        EXPECT_EQ(DefaultDevice::Choose(c.devices, false, c.fallback), c.output) << c.name;
    }
}
