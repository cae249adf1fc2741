#pragma once
#include "Windows/EngineTask.h"
#include "kivWindow.h"

namespace VokeriApplication
{
// The compact window 'blnd': talk, stop talking, and search the next or previous channel
// with activity, straight on the engine; its item 'disp' shows the channel number: the
// one the main panel's dial shows when it opens (the engine's current channel without a
// main panel), then what the main panel writes at each change. Its look comes from its
// layout. UI thread only.
class BlindWindow : public kivWindow
{
public:
    void OnOpen() override;
    void OnHitName(unsigned long name) override;
    // 'disp' shows the number as "12.34"; "--.--" for none (0).
    static void ShowChannel(kivUbo& window, int number);
    const EngineTask& ChannelSearching() const { return channelSearch; }

private:
    int ChannelShown();

    EngineTask channelSearch;
};
}
