#pragma once

namespace VokeriApplication
{
class RemoteControllersDelegate;

// Turns the remote's button events into the delegate's operations. Button identifiers:
//   2     talks while held
//   8     switches talking on and off at each press (shares the talking flag with 2)
//   32    searches forward, once on press and once more on release
//   64    searches backward, the same way
//   4, 16, 128 to 8192 (powers of two) are known and do nothing; any other identifier is
//   logged as unmapped.
// Every event is written to the system log first. Main thread only.
class RemoteButtonDelegate
{
public:
    // printf-like; the system log in the program, a recorder in tests.
    using LogLine = void (*)(const char* format, ...);

    explicit RemoteButtonDelegate(RemoteControllersDelegate* delegate, LogLine log = nullptr);

    void ButtonEvent(int button, bool pressed);
    bool IsTalking() const { return talking; }

private:
    void Toggle();

    RemoteControllersDelegate* delegate; // not owned; may be null
    LogLine log;
    bool talking = false;
};
}
