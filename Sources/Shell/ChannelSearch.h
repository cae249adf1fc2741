#pragma once
#include "IClient.h"
#include "Windows/EngineTask.h"

namespace VokeriApplication
{
// A channel search waits for the web API's reply, so it runs off the UI thread as an
// engine task; the engine tunes when the reply comes, and the window hears of the new
// channel through the engine's updates, as of any other change of channel.
inline void SearchChannel(EngineTask& task, kivApplicationObject& owner, Vokeri::IClient& engine, bool forward)
{
    task.Start(
        owner, engine,
        [forward](Vokeri::IClient& client) {
            if (forward)
                client.ChannelSearchForward();
            else
                client.ChannelSearchBackward();
        },
        [] {});
}
}
