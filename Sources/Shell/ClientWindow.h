#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
class ClientPanel;

// The main window 'main': the frame of the main panel (its item 'pane'). It titles
// itself with the client's version, reopens the secondary windows of the last run once
// it is shown and records them when it closes, and passes its keys, close requests and
// menu commands to the panel. UI thread only.
class ClientWindow : public kivWindow
{
public:
    static constexpr const char* kVersion = "3.0.2";

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    bool OnCommand(unsigned long code, unsigned long value, void* data) override;
    void OnOpen() override;
    void OnWindowReady() override;
    // Watches for settings that cannot be kept.
    void OnTimerCallback() override;
    void OnClose() override;
    void OnKeyDown(unsigned long key) override;
    void OnKeyUp(unsigned long key) override;
    bool OnAskClose() override;
    bool OnMenu(unsigned long code) override;
    void OnCreatePrepare() override;

    ClientPanel* Panel() const { return panel; }
    // From the start of its close on.
    bool IsClosing() const { return closing; }

private:
    void OpenAllSubWindows();
    void CloseAllSubWindows();
    void CloseRemainingWindows();
    void TellSettingsTrouble();

    ClientPanel* panel = nullptr; // the item 'pane', from open on
    bool closing = false;
};
}
