/*
 * Turns input event records from a descriptor into button calls. A GLib source on the main loop
 * calls ReadAvailable, which cuts the bytes into whole records for Decode, and Decode passes the
 * known keys to the handler. Descriptor, source id and device are one shared state that Stop
 * releases together; a descriptor of -1 means that nothing is watched.
 */
#include "RemoteControllers/RemoteInputReader.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace VokeriApplication
{
namespace
{
struct KeyButton
{
    unsigned int keyCode;
    int button;
};

const KeyButton cKeyButtons[] = {
    {KEY_VOLUMEUP, 2}, {KEY_VOLUMEDOWN, 4}, {KEY_MENU, 8}, {KEY_PLAYPAUSE, 16}, {KEY_RIGHT, 32}, {KEY_LEFT, 64},
};

constexpr int kKeyReleased = 0;
constexpr int kKeyPressed = 1; // 2 is the auto-repeat
}

struct RemoteInputReader::Native
{
    static gboolean OnReadable(gint, GIOCondition, gpointer data)
    {
        RemoteInputReader& reader = *static_cast<RemoteInputReader*>(data);
        if (reader.ReadAvailable())
            return G_SOURCE_CONTINUE;
        // Only Open sets the device and Stop clears it, so neither the end of a plain pipe nor a
        // handler that stopped the reader prints this.
        if (reader.device)
            std::printf("remote control: the input device went away\n");
        reader.watch = 0; // removed by returning G_SOURCE_REMOVE
        reader.Stop();
        return G_SOURCE_REMOVE;
    }
};

RemoteInputReader::RemoteInputReader(ButtonHandler handler) : handler(std::move(handler))
{
}

RemoteInputReader::~RemoteInputReader()
{
    Stop();
}

int RemoteInputReader::ButtonOf(unsigned int keyCode)
{
    for (const KeyButton& entry : cKeyButtons)
        if (entry.keyCode == keyCode)
            return entry.button;
    return 0;
}

bool RemoteInputReader::Open(const std::string& devicePath, std::string& why)
{
    Stop();
    const int opened = open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
    {
        why = std::strerror(errno);
        return false;
    }
    int failure = libevdev_new_from_fd(opened, &device);
    // libevdev returns failures as negative errno values, hence the sign change for strerror. The
    // grab is tried only on a recognised device.
    if (failure < 0)
        why = std::string("no input device (") + std::strerror(-failure) + ")";
    else if ((failure = libevdev_grab(device, LIBEVDEV_GRAB)) < 0)
        why = std::string("cannot take it for exclusive use (") + std::strerror(-failure) + ")";
    if (failure < 0)
    {
        // Freeing the libevdev object does not close the descriptor, so that is done separately.
        libevdev_free(device);
        device = nullptr;
        close(opened);
        return false;
    }
    // Stop left the descriptor at -1, so Watch does not stop again here, which would free the
    // device just grabbed.
    Watch(opened);
    return true;
}

void RemoteInputReader::Watch(int newDescriptor)
{
    if (descriptor >= 0 && descriptor != newDescriptor)
        Stop();
    descriptor = newDescriptor;
    // Bytes left from an earlier stream would shift the start of every record that follows.
    partial.clear();
    // ReadAvailable reads until nothing is left; on a blocking descriptor that last read would
    // hang the main loop.
    g_unix_set_fd_nonblocking(descriptor, TRUE, nullptr);
    watch = g_unix_fd_add(descriptor, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), Native::OnReadable, this);
}

void RemoteInputReader::Stop()
{
    if (watch)
        g_source_remove(watch);
    watch = 0;
    if (device)
        libevdev_free(device);
    device = nullptr;
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

bool RemoteInputReader::ReadAvailable()
{
    char bytes[sizeof(input_event) * 16];
    for (;;)
    {
        const ssize_t count = read(descriptor, bytes, sizeof bytes);
        if (count == 0)
            return false;
        if (count < 0)
            return errno == EAGAIN || errno == EINTR;
        partial.append(bytes, static_cast<size_t>(count));
        size_t used = 0;
        // With records of 24 bytes, 60 bytes give two records and leave 12 in partial, to be
        // completed by the next read.
        for (; partial.size() - used >= sizeof(input_event); used += sizeof(input_event))
        {
            input_event event;
            std::memcpy(&event, partial.data() + used, sizeof event);
            Decode(event.type, event.code, event.value);
            if (descriptor < 0)
                return false; // the handler stopped the reader
        }
        partial.erase(0, used);
    }
}

void RemoteInputReader::Decode(unsigned short type, unsigned short code, int value)
{
    if (type != EV_KEY || (value != kKeyPressed && value != kKeyReleased))
        return;
    const int button = ButtonOf(code);
    if (button != 0)
        handler(button, value == kKeyPressed);
}
}
