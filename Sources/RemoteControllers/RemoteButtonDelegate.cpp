/*
 * Translates remote button codes into talk and scan calls on the delegate. ButtonEvent logs the
 * event and picks the action; the hold button follows press and release, while the toggle button
 * acts on presses alone. Both set talking, so a toggle starts from whatever the hold button last
 * left.
 */
#include "RemoteControllers/RemoteButtonDelegate.h"

#include "RemoteControllers/RemoteControllersDelegate.h"
#include "SystemLog.h"

namespace VokeriApplication
{
namespace
{
constexpr int kTalkHold = 2;
constexpr int kTalkToggle = 8;
constexpr int kSearchForward = 32;
constexpr int kSearchBackward = 64;

bool IsIgnoredButton(int button)
{
    switch (button)
    {
    case 4:
    case 16:
    case 128:
    case 256:
    case 512:
    case 1024:
    case 2048:
    case 4096:
    case 8192:
        return true;
    default:
        return false;
    }
}
}

// A null log is replaced by SystemLog::Write, so log can be called without a check. With a null
// delegate, events are logged and nothing more.
RemoteButtonDelegate::RemoteButtonDelegate(RemoteControllersDelegate* delegate, LogLine log)
    : delegate(delegate), log(log ? log : SystemLog::Write)
{
}

void RemoteButtonDelegate::ButtonEvent(int button, bool pressed)
{
    log("Button %d pressed down %d", button, pressed ? 1 : 0);
    if (!delegate)
        return;
    switch (button)
    {
    case kTalkHold:
        talking = pressed;
        if (pressed)
            delegate->OnRemoteTalkStart();
        else
            delegate->OnRemoteTalkEnd();
        return;
    case kTalkToggle:
        if (pressed)
            Toggle();
        return;
    case kSearchForward:
        delegate->OnRemoteScanForeward();
        return;
    case kSearchBackward:
        delegate->OnRemoteScanBackward();
        return;
    default:
        if (!IsIgnoredButton(button))
            log("Unmapped event for button %d", button);
    }
}

// Called after ButtonEvent has checked delegate. While the hold button is down talking is already
// true, so a toggle press ends the talk.
void RemoteButtonDelegate::Toggle()
{
    talking = !talking;
    if (talking)
        delegate->OnRemoteTalkStart();
    else
        delegate->OnRemoteTalkEnd();
}
}
