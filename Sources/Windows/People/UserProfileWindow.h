#pragma once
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
// what still differs is sent again. UI thread only.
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

private:
    void ShowProfile(Vokeri::IClient& engine);
    void ChoosePicture();
    void RefusePositionToAll();
    // Sends each change; false, with the refusals shown, when the server refused one.
    bool SendChanges(Vokeri::IClient& engine);
    bool SendMode(unsigned long family, long& stored, bool (Vokeri::IClient::*change)(int), Vokeri::IClient& engine);
    kivPath TemporaryFolder(Vokeri::IClient& engine);

    kivPath picturePath; // the JPEG copy of a newly chosen picture; empty until one is
    kivText email;       // as read, then as last accepted
    long messagesMode = 0;
    long picturesMode = 0;
    long positionMode = kPositionInstead;
};
}
