#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The log-in sheet 'lgin' on the main window: the account name and password, a
// registered or a guest log-in; 'Okay' stores the choice in the engine and connects at
// once. Opening it takes the user off the air (the main panel does that); leaving it
// any other way puts a user who was logged in back on. It also leads to the registration window and to the password-recovery page.
// UI thread only.
class LoginWindow : public kivWindow
{
public:
    static constexpr const char* kRegisteredLoginSetting = "public.isregisteredlogin";

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

private:
    void Save();
    void FollowMode();
    // The service's password-recovery page, on the server the service pages live on.
    void OpenPasswordRecovery();

    bool reconnectOnClose = false; // the user was logged in when the window opened
};
}
