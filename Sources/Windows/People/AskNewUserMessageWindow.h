#pragma once
#include "Windows/EngineTask.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "kivWindow.h"

class kivWindowManager;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The modal dialog 'nume' that writes a private text message of at most 160 bytes to a
// user or to one of the user's groups; the base of the invitation ('nuin') and abuse
// report ('nuab') dialogs, which address someone the same way and only send otherwise.
// Each dialog stays hidden when made, until Populate has its addressee, whose name the
// engine holds shows at once and whose details (picture) come from a fetch off the UI
// thread. The text goes to the engine as typed: the engine escapes it for the wire. UI
// thread only.
class AskNewUserMessageWindow : public kivWindow
{
public:
    static constexpr long kMostBytes = 160;

    ~AskNewUserMessageWindow() override;

    // Opens (or raises) the dialog of that code under the manager and populates it;
    // nothing when the code has no dialog.
    static void AskFor(kivWindowManager* windows, unsigned long code, int user, int group);

    // Takes the front window before joining the window manager, which puts the joining
    // window in front.
    void Create() override;
    using kivWindow::Create;
    void OnCreatePrepare() override;
    // Drops the answers still awaited.
    void Destroy() override;
    // Over the window that was in front, moved by 20 and 20.
    void OnOpen() override;
    void OnHitName(unsigned long name) override;
    void OnKeyDown(unsigned long key) override;

    // Addresses the user (group -1) or the group, and shows the dialog; with a modal
    // dialog showing returns once it has closed.
    virtual void Populate(int user, int group);
    virtual void OnHitName_SendMessage();
    // The bytes left, and 'send' active while none is over.
    virtual void OnHitName_TouchText();
    virtual void OnHitName_Close();

    const PeopleDetailsFetch& Details() const { return details; }
    const EngineTask& Sending() const { return sending; }

protected:
    static constexpr int kNoGroup = -1;

    // Null outside the client's application.
    Vokeri::IClient* Engine();
    void SetArrowCursor();

    int user = 0;
    int group = 0;      // kNoGroup when a single user is addressed
    EngineTask sending; // a send that waits for the service's answer

private:
    void ShowUser();
    void ShowGroup();
    void ShowUserDetails(const Vokeri::UserInfo& info);

    kivWindow* frontWindow = nullptr; // in front when the dialog was made; read only while it opens
    PeopleDetailsFetch details;
};
}
