#pragma once
#include "kivWindow.h"

class kivTextsList;

namespace VokeriApplication
{
// The preferences sheet 'setp' on the main window: the sound devices, the talk hot key
// and six on/off options, stored in the engine's settings. Whether the user saves or
// cancels, the main panel then re-applies the settings and reconnects ('prrl'). It
// opens the audio test on the chosen devices and the registration window. UI thread
// only.
class SetupWindow : public kivWindow
{
public:
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

protected:
    // The sound devices' names by direction and the hot keys' names; tests give others.
    virtual void ReadAudioDevices(kivTextsList& inputs, kivTextsList& outputs);
    virtual void ReadHotKeys(kivTextsList& keys);

private:
    void SetupAudioChooser();
    void SetupChooser(unsigned long item, const char* setting, kivTextsList& devices);
    void FollowHotKey();
    void Save();
    // Hides the window, has the main panel re-apply the settings and reconnect, closes.
    void Finish();
    void OpenAudioTest();

    bool finished = false;        // saved or cancelled: the panel has been told
    bool audioSystemFlag = false; // "audiodevice.directx": handed on, changes no list
};
}
