#pragma once
#include "Windows/EngineTask.h"
#include "UserInfo.h"
#include "kivPath.h"
#include "kivText.h"
#include "kivWindow.h"

#include <string>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The window 'uspr' on which the signed-in user edits the own picture, e-mail address
// and the three receive modes the server keeps. 'Okay' sends what the user changed; a
// change the server refuses is shown and the window stays open with it, so that only
// what still differs is sent again. Reading the profile and sending the changes wait for
// the service off the UI thread, with 'Okay' off meanwhile; closing the window drops the
// answer. UI thread only.
class UserProfileWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowposition.UserProfile";
    // Whom the user asks to have the position shared with everybody.
    static constexpr char kContactSetting[] = "ui.geolocationcontact";
    static constexpr char kDefaultContact[] = "the service's support";
    // The position mode that shares the position with all people on the channel, which
    // this window never sends, and what it sends for it.
    static constexpr long kPositionToAll = 0;
    static constexpr long kPositionInstead = 2;

    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnDropDocument(kivPath& path, kivPoint& point) override;
    void OnCreatePrepare() override;
    // Drops the answer still awaited.
    void Destroy() override;

    const EngineTask& Task() const { return task; }

private:
    struct Changes;
    static constexpr int kModes = 3; // text messages, pictures, position

    void ReadProfile(Vokeri::IClient& engine);
    void ShowProfile(const Vokeri::UserInfo& info);
    void ChoosePicture();
    void RefusePositionToAll();
    // What differs from what the server holds; Changes::Send sends it.
    Changes Collect();
    void SendChanges(Vokeri::IClient& engine);
    // Keeps what the server took; closes the window, or shows the refusals.
    void TakeAnswers(const Changes& changes);
    kivPath TemporaryFolder(Vokeri::IClient& engine);

    kivPath picturePath;                           // the JPEG copy of a newly chosen picture; empty until one is
    kivText email;                                 // as read, then as last accepted
    long modes[kModes] = {0, 0, kPositionInstead}; // as read, then as last accepted
    EngineTask task;
};
}
