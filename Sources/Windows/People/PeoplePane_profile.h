#pragma once
#include "Services/IconsCache.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "kivUiContainer.h"

#include <functional>
#include <memory>

namespace Vokeri
{
class IClient;
struct AdministrationSettings;
struct ChannelAdminPermission;
}

class kivWindow;

namespace VokeriApplication
{
// The right pane of the people window's strip: one person's name and picture (read off
// the UI thread), check
// boxes for the stored groups the person is in (kept when the user goes back), message,
// invitation and abuse report through the main panel, and for an administrator of the
// current channel the quick administration 'quik' of the channel's four access lists.
// The groups' upload and the administration's reads and write wait for the service off
// the UI thread; 'qkop' and 'aply' are off while the administration waits, and another
// person, a channel change or the window's closing drops its answer.
class PeoplePane_profile : public kivUiContainer
{
public:
    // 'reft' with a user id shows that person; 'left' (from the strip, which rests on
    // another pane) stores the group boxes changed before 'back'; 'chan' (a channel
    // change) hides the quick administration.
    bool OnCommand(unsigned long code, unsigned long arg, void* data) override;
    void OnHitName(unsigned long name) override;
    virtual void Populate(int userId);
    const PeopleDetailsFetch& Details() const { return details; }
    const EngineTask& Uploading() const { return uploading; }
    const EngineTask& Administering() const { return administering; }
    // The window closes: the answers still awaited are dropped.
    void DropAnswers();

    // The code of group box k ('grp0' + k) or of its label ('gna0' + k).
    static unsigned long BoxCode(int k) { return kivCode("grp0") + static_cast<unsigned long>(k); }
    static unsigned long LabelCode(int k) { return kivCode("gna0") + static_cast<unsigned long>(k); }
    // Group positions 0 and 1 (all known people, the channel) have no box.
    static constexpr int kFirstBoxedGroup = 2;
    // The boxes of the layout; groups past the last have none.
    static constexpr int kBoxes = 10;

private:
    struct AdministrationCall;

    void ShowPerson(const Vokeri::UserInfo& info);
    void ShowGroups(Vokeri::IClient& engine);
    void SaveValues();
    void RefreshPeople();
    void SavePending();
    void Back();
    void AskThePanel(unsigned long command);
    void OpenQuickAdministration();
    void ShowQuickAdministration(const Vokeri::AdministrationSettings& settings, int channelType);
    void OnQuickAdministrationHit();
    void Apply();
    // Runs the call off the UI thread with 'qkop' and 'aply' off, then `answered`.
    void Administer(std::shared_ptr<AdministrationCall> call, std::function<void(const AdministrationCall&)> answered);
    void SetAdministering(bool waiting);
    void CloseQuickAdministration();
    void Tell(const char* phrase);
    kivUbo* Quick() { return GetItemNamed(kivCode("quik")); }
    kivWindow* Window();

    IconsCache icons;
    PeopleDetailsFetch details; // the shown person's name and picture
    EngineTask uploading;       // the changed groups on their way to the service
    EngineTask administering;   // the quick administration's reads and write
    int userId = 0;
    bool touched = false;     // a group box changed since Populate
    bool savePending = false; // 'back' after a change: stored on 'left'
};
}
