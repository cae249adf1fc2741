#pragma once
#include "Windows/EngineTask.h"
#include "UserAccountSettings.h"
#include "kivWindow.h"

namespace VokeriApplication
{
// The registration sheet 'regi' on the main window (layout "registration.xml"): a new
// account from a user name, the password twice and an e-mail address. The fields are
// checked in a fixed order, the engine registers the account, and on success the new
// name and password become the registered log-in. 'Canc' and 'Done' connect with
// whatever credentials the engine holds, then close. The registration waits for the
// service off the UI thread with 'GoRe' off and 'Canc' on, so that Escape still
// closes the window, which drops the answer. UI thread only.
class RegistrationWindow : public kivWindow
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;
    // Drops the answer still awaited.
    void Destroy() override;

    const EngineTask& Registering() const { return registering; }

private:
    struct Account
    {
        kivText name, password, repeated, mail;
    };

    struct Outcome;
    void Register();
    void TakeAnswer(const Vokeri::UserAccountSettings& account, const Outcome& outcome);
    // The message key of the first check the fields fail, null when they pass.
    static const char* FirstFailedCheck(const Account& account);
    void SetFieldsActive(bool active);
    void SetItemsActive(std::initializer_list<unsigned long> items, bool active);
    void EmptyFields();

    EngineTask registering; // the new account on its way to the service
};
}
