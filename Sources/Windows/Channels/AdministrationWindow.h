#pragma once
#include "AdministrationSettings.h"
#include "PeopleSet.h"
#include "Windows/EngineTask.h"
#include "kivWindow.h"

#include <string>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The administrator's editor 'admi' of the current channel's administration record: the
// administrated flag, the title, the access mode, the four people lists (edited in the
// people selector), the bells and the access switches. The record is read once, from a
// short one-shot timer so that the window is drawn first; a record that could not be
// read is never written back, and a refused save is shown and keeps the window open
// with the user's edits. Fields the window does not show go back as they were read.
// Reading, saving and releasing wait for the service off the UI thread, one at a time,
// with the window's fields and buttons off meanwhile (Close stays on). UI thread only.
class AdministrationWindow : public kivWindow
{
public:
    static constexpr double kReadDelaySeconds = 0.5;
    static constexpr int kNoLimit = 0;
    static constexpr int kModeCount = 6;

    // What one access mode explains (a phrase with its markers) and which optional
    // people lists it uses.
    struct ModeHelp
    {
        const char* text;
        bool talkers, listeners, notAdmitted;
    };
    static const ModeHelp cModeHelp[kModeCount];

    ~AdministrationWindow() override;

    // The most people one list may hold; kNoLimit for none.
    virtual int GetLimit();
    // The access mode whose help the window shows and whose lists it lets edit.
    virtual int GetChannelAccessMode();

    bool OnCommand(unsigned long code, unsigned long value, void* data) override;
    void OnTimerCallback() override;
    // Drops the answer of a call that still waits.
    void Destroy() override;
    void OnOpen() override;
    // Nothing: the window keeps no stored position.
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

    // On success closes and asks the panel (posted 'admi') for the channel's administration
    // anew, which the user now has to request; a refusal is shown on the information line.
    void ReleaseAdministration();
    // Opens the service's shop, where credits are bought, and says so on the information line.
    void OpenShop();
    void RefreshDisplayedSets();
    // The members' names, each followed by one space; "Unknown" for an id without a name.
    void PeopleToText(const Vokeri::PeopleSet& set, std::string& text);
    void AbleButtons();
    void EditPeopleWorkSet(Vokeri::PeopleSet& set, const char* title);
    void OnItemHit_Okay();

    // The read, save or release that waits for the service.
    const EngineTask& ServiceCall() const { return serviceCall; }

private:
    Vokeri::IClient* Engine();
    void ReadRecord();
    void ShowRecord();
    void ShowChannelNumber(Vokeri::IClient& engine);
    void ShowHelpAndOptionalSets(int mode);
    void ShowCredits();
    void ShowError(const std::string& message);
    // Runs `call` off the UI thread, then `answered` with its outcome and message.
    void CallService(std::function<bool(Vokeri::IClient&, std::string&)> call,
                     std::function<void(bool, const std::string&)> answered);
    void TakeItems();
    bool ItemOn(unsigned long name);
    void EditPeopleOfButton(unsigned long button);

    int creditBase = 1;
    bool readOK = false;
    Vokeri::PeopleSet knownPeople;
    Vokeri::AdministrationSettings record;
    EngineTask serviceCall;
};
}
