#pragma once
#include "RemoteControllers/RemoteButtonDelegate.h"
#include "RemoteControllers/RemoteInputReader.h"

#include <memory>
#include <string>

namespace VokeriApplication
{
class RemoteControllersDelegate;

// The client's glue to the infrared remote: while listening, the receiver's input device
// is held for exclusive use and its buttons become the delegate's talk and channel-search
// operations, on the main thread. The main panel owns one: SetDelegate, then Begin with
// the device named by the setting kDeviceSetting when it opens, End when it closes.
// Without a device (an empty setting, or one that cannot be opened) the client simply
// goes on without remote control.
class RemoteControllers
{
public:
    // The receiver's input device node, e.g. "/dev/input/by-id/usb-...-event-ir"; empty
    // for no remote.
    static constexpr const char* kDeviceSetting = "public.remotecontrol.device";

    RemoteControllers();
    ~RemoteControllers();
    RemoteControllers(const RemoteControllers&) = delete;
    RemoteControllers& operator=(const RemoteControllers&) = delete;

    void SetDelegate(RemoteControllersDelegate* newDelegate) { delegate = newDelegate; }
    // Starts listening to the device, talking flag off. A device that cannot be opened or
    // grabbed is reported on standard output once (not again for the same path) and
    // nothing listens. False when nothing listens.
    bool Begin(const std::string& devicePath);
    // Starts listening, as Begin does, to a descriptor of input event records that is
    // already open (tests feed a pipe); the reader owns it.
    void BeginWith(int descriptor);
    // Stops listening; harmless when not listening.
    void End();
    bool IsListening() const { return reader.IsWatching(); }

private:
    void NewBridge();

    RemoteInputReader reader;
    std::unique_ptr<RemoteButtonDelegate> bridge;
    RemoteControllersDelegate* delegate = nullptr; // not owned
    std::string reportedPath;                      // the last device reported as unusable
};
}
