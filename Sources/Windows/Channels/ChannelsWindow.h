#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The window 'chLi' of the user's favourite channels: one row per favourite, the channel
// the user is on marked, a hit on a row's mark tunes to it. The main panel feeds its pane
// ('refr' when the favourites change, 'fasl' when the channel changes). UI thread only.
class ChannelsWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowpositionsize.channels";

    ~ChannelsWindow() override;

    // Only the window's own attributes: the layout lays it out.
    void OnCreatePrepare() override;
    void OnOpen() override;
    void OnSizeChanged() override;
    void OnClose() override;
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
}
