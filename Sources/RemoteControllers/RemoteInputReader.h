#pragma once
#include <functional>
#include <string>

struct libevdev;

namespace VokeriApplication
{
// Reads the remote-control receiver's Linux input events (evdev) on the GLib main loop
// and reports its buttons by the identifiers RemoteButtonDelegate knows. The device is
// opened non-blocking and grabbed for exclusive use, so its keys reach no other program
// while the client listens. Key codes (linux/input-event-codes.h) and their identifiers:
//   KEY_VOLUMEUP    2     KEY_VOLUMEDOWN  4
//   KEY_MENU        8     KEY_PLAYPAUSE   16
//   KEY_RIGHT       32    KEY_LEFT        64
// Other keys, the keyboard's auto-repeat and other event types are dropped. Main thread
// only.
class RemoteInputReader
{
public:
    // Identifier, and true on press, false on release.
    using ButtonHandler = std::function<void(int button, bool pressed)>;

    explicit RemoteInputReader(ButtonHandler handler);
    // Stops.
    ~RemoteInputReader();
    RemoteInputReader(const RemoteInputReader&) = delete;
    RemoteInputReader& operator=(const RemoteInputReader&) = delete;

    // Opens and grabs the input device at that path and watches it. False, with the reason,
    // when it cannot be opened, is no input device or another program grabbed it.
    bool Open(const std::string& devicePath, std::string& why);
    // Watches a descriptor that carries `struct input_event` records (a device or a pipe);
    // the reader owns it from now on.
    void Watch(int descriptor);
    // Closes the descriptor (which ends the grab).
    void Stop();
    bool IsWatching() const { return descriptor >= 0; }

    // The identifier of a key code; 0 for a key outside the table.
    static int ButtonOf(unsigned int keyCode);

private:
    struct Native;
    friend struct Native;

    // Every whole record that is there; false once the descriptor ended or failed.
    bool ReadAvailable();
    void Decode(unsigned short type, unsigned short code, int value);

    ButtonHandler handler;
    int descriptor = -1;
    unsigned int watch = 0;     // the GLib source
    libevdev* device = nullptr; // holds the grab of a device
    std::string partial;        // the first bytes of a record a read cut
};
}
