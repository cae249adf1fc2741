#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The registration sheet 'regi' on the main window (layout "registration.xml"): a new
// account from a user name, the password twice and an e-mail address. The fields are
// checked in a fixed order, the engine registers the account (blocking), and on success
// the new name and password become the registered log-in. 'Canc' and 'Done' connect
// with whatever credentials the engine holds, then close. UI thread only.
class RegistrationWindow : public kivWindow
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

private:
    struct Account
    {
        kivText name, password, repeated, mail;
    };

    void Register();
    // The message key of the first check the fields fail, null when they pass.
    static const char* FirstFailedCheck(const Account& account);
    void SetFieldsActive(bool active);
    void SetItemsActive(std::initializer_list<unsigned long> items, bool active);
    void EmptyFields();
};
}
