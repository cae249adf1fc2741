#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The channel photos window 'phot': a PhotoWindowPane that collects the photos posted on
// the channel while it is open; a picture dropped anywhere on it goes to the pane. UI
// thread only.
class PhotoWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowposition.PhotoWindow";

    ~PhotoWindow() override;

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnOpen() override;
    void OnClose() override;
    void OnDropDocument(kivPath& path, kivPoint& point) override;
    void OnCreatePrepare() override;
};
}
