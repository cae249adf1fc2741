#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The window 'mebx' of the user's private messages and invitations, received and sent,
// one row each. The main panel opens it when the engine's message list changes and
// hands its pane 'refr'; the pane (MessagesBoxPane) does the rest. UI thread only.
class MessagesBoxWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowpositionsize.MessagesBox";

    ~MessagesBoxWindow() override;

    // Only the window's own attributes: no minimise and no zoom button.
    void OnCreatePrepare() override;
    void OnOpen() override;
    void OnSizeChanged() override;
    void OnClose() override;
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
}
