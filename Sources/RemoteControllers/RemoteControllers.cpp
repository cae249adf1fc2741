/*
 * Joins a reader of input records to a bridge that turns buttons into delegate operations. A start
 * first ends the previous one and, once the reader watches, builds a new bridge with the delegate
 * pointer held at that moment, so SetDelegate has to come before it.
 */
#include "RemoteControllers/RemoteControllers.h"

#include <cstdio>

namespace VokeriApplication
{
RemoteControllers::RemoteControllers()
    : reader([this](int button, bool pressed) {
          if (bridge)
              bridge->ButtonEvent(button, pressed);
      })
{
}

RemoteControllers::~RemoteControllers()
{
    End();
}

void RemoteControllers::NewBridge()
{
    bridge = std::make_unique<RemoteButtonDelegate>(delegate);
}

bool RemoteControllers::Begin(const std::string& devicePath)
{
    End();
    if (devicePath.empty())
        return false;
    std::string why;
    if (!reader.Open(devicePath, why))
    {
        // The remembered path keeps repeated tries of one device quiet; a successful start clears
        // it, so a later failure is printed again.
        if (devicePath != reportedPath)
            std::printf("remote control '%s' not used: %s\n", devicePath.c_str(), why.c_str());
        reportedPath = devicePath;
        return false;
    }
    reportedPath.clear();
    NewBridge();
    return true;
}

void RemoteControllers::BeginWith(int descriptor)
{
    End();
    reader.Watch(descriptor);
    NewBridge();
}

void RemoteControllers::End()
{
    reader.Stop();
    bridge.reset();
}
}
