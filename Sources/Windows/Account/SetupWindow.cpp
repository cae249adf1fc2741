/*
 * Loads the preferences from the engine's settings into the window's items and writes them back on
 * Okay. The option table drives both directions, so a box and its key stay paired; the audio
 * system flag is kept in a member because its table entry has no box. Okay and Cancel meet in
 * Finish, which tells the main panel to carry on, and OnClose does the same for a window closed
 * another way. The finished flag keeps that message from being sent twice.
 */
#include "Windows/Account/SetupWindow.h"

#include "Windows/Account/AccountSheet.h"
#include "Windows/Account/AudioDeviceNames.h"
#include "Windows/Account/AudioTestWindow.h"
#include "Services/HotKeyController.h"
#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/MainPane.h"
#include "Windows/WindowTexts.h"
#include "kivTextsList.h"
#include "kivWindowManager.h"

#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kInput = kivCode("Inps");
constexpr unsigned long kOutput = kivCode("Outs");
constexpr unsigned long kHotKeyOn = kivCode("hotk");
constexpr unsigned long kHotKey = kivCode("hots");
constexpr unsigned long kAudioSystem = kivCode("dxau");
constexpr char kInputSetting[] = "audiodevice.input";
constexpr char kOutputSetting[] = "audiodevice.output";
constexpr char kAudioSystemSetting[] = "audiodevice.directx";
constexpr char kHotKeySetting[] = "ui.talkhotkey";

// Pairs a check box with its setting key; a box of 0 means that the value comes from the audio
// system flag.
struct Option
{
    unsigned long box;
    const char* setting;
};

// The on/off options in the order they are stored; "audiodevice.directx" (no box of its
// own here) is stored from the window's flag.
const Option kOptions[] = {{kivCode("cbso"), "public.cbsounds"},
                           {kivCode("dbsv"), "private.usedebugserver"},
                           {0, kAudioSystemSetting},
                           {kivCode("dsup"), "public.disableusersupdates"},
                           {kivCode("flta"), "public.flushqueuewhentalk"},
                           {kivCode("nmau"), "public.messagereceivedfeed"},
                           {kivCode("enlo"), "public.prefersenglish"}};

std::string Read(Vokeri::IClient& engine, const char* key)
{
    std::string value;
    engine.ReadSetting(key, value);
    return value;
}

// Takes the value by copy, so the engine is given a string of this function's own and callers can
// pass literals and temporaries.
void Write(Vokeri::IClient& engine, const char* key, std::string value)
{
    engine.WriteSetting(key, value);
}

std::string Text(kivUbo& window, unsigned long item)
{
    kivText text;
    window.GetItemNameText(item, text);
    return text.c_text();
}

std::string OnOff(bool on)
{
    return on ? "1" : "0";
}
}

void SetupWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // Read ahead of the table loop below, which skips the entry without a box and would leave the
    // flag at its default.
    audioSystemFlag = kivText(Read(*engine, kAudioSystemSetting).c_str()).Similar("1");
    SetItemNameVisible(kAudioSystem, false);
    SetItemNameValue(kAudioSystem, audioSystemFlag ? 1 : 0);
    SetupAudioChooser();

    kivTextsList keys;
    ReadHotKeys(keys);
    // The list goes in before the text is set, so that the stored key has entries to be matched
    // against.
    GetItemNamed(kHotKey)->SetAttributeObject(kivCode("cont"), &keys);
    const std::string hotKey = Read(*engine, kHotKeySetting);
    // An empty setting means that the hot key is off; Save writes exactly that when the box is
    // cleared.
    SetItemNameValue(kHotKeyOn, hotKey.empty() ? 0 : 1);
    SetItemNameText(kHotKey, hotKey.c_str());
    FollowHotKey();

    for (const Option& option : kOptions)
        if (option.box)
            SetItemNameValue(option.box, Read(*engine, option.setting) == "1" ? 1 : 0);
}

// Closed by its close box, the window cancels: the panel still reconnects.
void SetupWindow::OnClose()
{
    // A window that went through Finish has already sent the command and is skipped here.
    if (!finished && AccountSheet::MainWindowStays(*this))
        MainPane::Command(*this, kivCode("prrl"));
    finished = true;
}

void SetupWindow::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kivCode("Okay"):
        Save();
        return;
    case kivCode("Canc"):
        Finish();
        return;
    case kivCode("test"):
        OpenAudioTest();
        return;
    case kivCode("Crac"):
        AccountSheet::OpenRegistration(*this);
        return;
    case kHotKeyOn:
        FollowHotKey();
        return;
    case kivCode("inco"):
        SetItemNameActive(kivCode("edpo"), GetItemNameValue(kivCode("inco")) != 0);
        return;
    case kAudioSystem:
        audioSystemFlag = GetItemNameValue(kAudioSystem) != 0;
        SetupAudioChooser();
        return;
    default:
        kivWindow::OnHitName(name);
    }
}

void SetupWindow::OnCreatePrepare()
{
    AccountSheet::Prepare(*this, kivCode("main"));
}

void SetupWindow::ReadAudioDevices(kivTextsList& inputs, kivTextsList& outputs)
{
    AudioDeviceNames::Read(inputs, outputs);
}

void SetupWindow::ReadHotKeys(kivTextsList& keys)
{
    HotKeyController::ReadList(keys);
}

void SetupWindow::SetupAudioChooser()
{
    kivTextsList inputs, outputs;
    ReadAudioDevices(inputs, outputs);
    SetupChooser(kInput, kInputSetting, inputs);
    SetupChooser(kOutput, kOutputSetting, outputs);
}

void SetupWindow::SetupChooser(unsigned long item, const char* setting, kivTextsList& devices)
{
    kivUbo* chooser = GetItemNamed(item);
    chooser->SetAttributeObject(kivCode("cont"), &devices);
    // Without devices the chooser is switched off and the function ends, since the first entry is
    // read further down.
    if (devices.empty())
    {
        chooser->SetActive(false);
        return;
    }
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    const kivText& first = *devices.Get(0);
    std::string defaultDevice = first.c_text();
    // The first device is registered as the default before the setting is read back.
    engine->WriteDefaultSetting(setting, defaultDevice);
    const kivText stored(Read(*engine, setting).c_str());
    bool present = false;
    // The search ends at the first match. With devices "A" and "B", a stored "B" is selected,
    // while a stored "C" shows "A"; the setting itself changes only when the user saves.
    for (int i = 0; i < static_cast<int>(devices.size()) && !present; ++i)
        present = devices.Get(i)->IsEqual(stored);
    // By text, which selects the entry: a device that is gone shows the first one.
    chooser->SetText(present ? stored : first);
}

void SetupWindow::FollowHotKey()
{
    const bool on = GetItemNameValue(kHotKeyOn) != 0;
    SetItemNameActive(kHotKey, on);
    // An index of -1 means that nothing is selected, as when the stored key is not in the list;
    // switching the hot key on then picks the first entry, so that Save has a name to store.
    if (on && GetItemNameValue(kHotKey) == -1)
        SetItemNameValue(kHotKey, 0);
}

void SetupWindow::Save()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // Without an engine nothing is stored and the window stays open, as Finish is not reached.
    if (!engine)
        return;
    Write(*engine, kInputSetting, Text(*this, kInput));
    Write(*engine, kOutputSetting, Text(*this, kOutput));
    // A box gives its own state, and the entry with box 0 gives the flag, so each option is
    // written as "1" or "0", also when it is unchanged.
    for (const Option& option : kOptions)
        Write(*engine, option.setting, OnOff(option.box ? GetItemNameValue(option.box) != 0 : audioSystemFlag));
    Write(*engine, "ui.prefsreviewversion", "1");
    Write(*engine, kHotKeySetting, GetItemNameValue(kHotKeyOn) != 0 ? Text(*this, kHotKey) : std::string());
    // Comes after the last write, because the panel re-applies the settings when it gets the
    // command.
    Finish();
}

void SetupWindow::Finish()
{
    Hide();
    // Set before Destroy, so that an OnClose during the closing does not command the panel again.
    finished = true;
    MainPane::Command(*this, kivCode("prrl"));
    Destroy();
}

void SetupWindow::OpenAudioTest()
{
    kivText input, output;
    GetItemNameText(kInput, input);
    GetItemNameText(kOutput, output);
    // A missing manager or a window of another type gives null, and the test is then not filled.
    auto* manager = dynamic_cast<kivWindowManager*>(GetWindowManager());
    // Hands over what the choosers show now, so devices can be tried before they are saved.
    if (auto* test = dynamic_cast<AudioTestWindow*>(manager ? manager->SetFocusOrCreate(kivCode("tsta")) : nullptr))
        test->Populate(audioSystemFlag, input, output);
}
}
