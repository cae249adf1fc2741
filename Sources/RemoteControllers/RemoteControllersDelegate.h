#pragma once

namespace VokeriApplication
{
// What the remote control's buttons do, told on the main thread; the main panel talks and
// steps through the channels on them.
class RemoteControllersDelegate
{
public:
    virtual void OnRemoteScanForeward() = 0;
    virtual void OnRemoteScanBackward() = 0;
    virtual void OnRemoteTalkStart() = 0;
    virtual void OnRemoteTalkEnd() = 0;

protected:
    ~RemoteControllersDelegate() = default;
};
}
