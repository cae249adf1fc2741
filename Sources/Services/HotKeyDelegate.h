#pragma once

namespace VokeriApplication
{
class HotKeyController;

// Told of the talk hot key's press and release, on the main thread; the main panel talks
// on them.
class HotKeyDelegate
{
public:
    virtual void HotKeyPressed(HotKeyController* controller) = 0;
    virtual void HotKeyReleased(HotKeyController* controller) = 0;

protected:
    ~HotKeyDelegate() = default;
};
}
