/*
 * Collects the data of a new account, checks it in the window and has the engine register it on a
 * task. Register reads the fields once into an Account, stops at the first failed check, and
 * otherwise locks the form until TakeAnswer unlocks it for another try or marks the registration
 * as done. On success the credentials go into the engine, and leaving through Done or Cancel
 * connects with them. A window closed before the answer arrives never reaches the step that stores
 * them.
 */
#include "Windows/Account/RegistrationWindow.h"

#include "Windows/Account/AccountSheet.h"
#include "Application/ClientApplication.h"
#include "IClient.h"
#include "Windows/Account/LoginWindow.h"
#include "Application/ClientEngineProvider.h"
#include "Windows/WindowTexts.h"

#include <memory>
#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kName = kivCode("usna");
constexpr unsigned long kPassword = kivCode("pas1");
constexpr unsigned long kRepeated = kivCode("pas2");
constexpr unsigned long kMail = kivCode("emai");
constexpr unsigned long kStatus = kivCode("stts");
constexpr unsigned long kProgress = kivCode("prog");
constexpr unsigned long kCancel = kivCode("Canc");
constexpr unsigned long kRegister = kivCode("GoRe");
constexpr unsigned long kRestart = kivCode("StRe");
constexpr unsigned long kDone = kivCode("Done");
constexpr unsigned long kStop = kivCode("Stop");
constexpr long kMinimumLength = 5;
constexpr char kExplanation[] =
    "To create a new Vokeri account type in a username, type twice the same password and be careful to insert a "
    "valid email address. When ready, hit 'register' and wait a few seconds.\rIf the operation is successful, "
    "check your email and follow instructions to activate your new account for full use without restrictions, by "
    "reading the vokeri authorization chart.";
}

kivObject* RegistrationWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (kivObject* field = AccountSheet::NewPasswordField(name, kPassword, kRepeated))
        return field;
    return kivWindow::OnNewObject(family, kind, name);
}

void RegistrationWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    // The starting state: the form can be sent or left, and the buttons for a finished
    // registration are off along with the progress item.
    SetItemsActive({kCancel, kRegister}, true);
    SetItemsActive({kRestart, kDone, kProgress}, false);
    SetItemNameText(kStatus, "");
    EmptyFields();
    AccountSheet::SetFilter(*this, kName, AccountSheet::kNameCharacters);
    AccountSheet::SetFilter(*this, kMail, AccountSheet::kMailCharacters);
    AccountSheet::SetFilter(*this, kPassword, AccountSheet::kPasswordCharacters);
    AccountSheet::SetFilter(*this, kRepeated, AccountSheet::kPasswordCharacters);
    SetItemNameText(kivCode("info"), WindowTexts::Text(*this, kExplanation).c_str());
}

void RegistrationWindow::OnClose()
{
}

void RegistrationWindow::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kRegister:
        // A second hit while the service is still working would start another registration, so it
        // is ignored.
        if (!registering.Pending())
            Register();
        return;
    case kDone:
    case kCancel:
        // Connecting comes before Destroy, because the engine is looked up through this window.
        // Without an engine the window still closes.
        if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
            engine->Connect();
        Destroy();
        return;
    case kivCode("clea"):
        EmptyFields();
        return;
    case kRestart:
        SetItemNameActive(kCancel, true);
        SetItemsActive({kDone, kRegister, kStop}, false);
        return;
    default:
        kivWindow::OnHitName(name);
    }
}

void RegistrationWindow::OnCreatePrepare()
{
    AccountSheet::Prepare(*this, kivCode("main"));
}

void RegistrationWindow::Destroy()
{
    // The completion holds a plain pointer to this window, so it has to be dropped before the base
    // class destroys the window.
    registering.Drop();
    kivWindow::Destroy();
}

// The service's answer, written on the task's thread and read on the UI thread.
struct RegistrationWindow::Outcome
{
    // Starts as false, so only an explicit success from the engine counts as registered.
    bool registered = false;
    std::string error;
};

void RegistrationWindow::Register()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // The values follow the member order of Account: name, password, repeated, mail. All are
    // kivText, so a swapped pair would compile without complaint.
    const Account typed{AccountSheet::FirstLine(*this, kName), AccountSheet::FirstLine(*this, kPassword),
                        AccountSheet::FirstLine(*this, kRepeated), AccountSheet::FirstLine(*this, kMail)};
    // Checked before any item is switched off, so a failed check leaves the form editable and the
    // button ready.
    if (const char* failure = FirstFailedCheck(typed))
    {
        SetItemNameText(kStatus, WindowTexts::MarkedText(*this, failure).c_str());
        return;
    }
    SetItemsActive({kRegister, kRestart}, false);
    SetItemsActive({kCancel, kDone, kProgress}, true);
    SetFieldsActive(false);
    SetItemNameText(kStatus, "Login to server...");
    // Not a measured share: the bar stands at 50 during the wait, then goes to 100 on success or
    // back to 0 on a refusal.
    SetItemNameValue(kProgress, 50);

    // Copied out of the fields, so what is registered and what is later stored as the log-in are
    // the same values.
    const Vokeri::UserAccountSettings account{typed.name.c_text(), typed.password.c_text(), typed.mail.c_text()};
    auto outcome = std::make_shared<Outcome>();
    // The task works on its own copy, sent, while the completion keeps account untouched. The
    // outcome is shared, since one lambda fills it and the other reads it.
    registering.Start(
        *this, *engine,
        [outcome, sent = account](Vokeri::IClient& client) mutable {
            outcome->registered = client.NewUserRegistration(sent, outcome->error);
        },
        [this, outcome, account] { TakeAnswer(account, *outcome); });
}

void RegistrationWindow::TakeAnswer(const Vokeri::UserAccountSettings& account, const Outcome& outcome)
{
    if (!outcome.registered)
    {
        // A request that timed out brings no words of the service's own.
        SetItemNameText(kStatus,
                        outcome.error.empty()
                            ? WindowTexts::MarkedText(*this, "]The service did not answer. Try again later.[").c_str()
                            : outcome.error.c_str());
        SetItemNameValue(kProgress, 0);
        SetItemsActive({kCancel, kRegister}, true);
        SetItemNameActive(kDone, false);
        SetFieldsActive(true);
        return;
    }
    SetItemNameText(kStatus, WindowTexts::MarkedText(*this, "]Operation completed successfully[").c_str());
    SetItemNameValue(kProgress, 100);
    // Cancel goes off and Done comes on; both run the same code, so only the label of the way out
    // changes.
    SetItemsActive({kCancel, kRegister}, false);
    SetItemNameActive(kDone, true);
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // Stored before the user can press Done on this result, whose Connect then uses the new
    // account.
    engine->SetNameAndPassword(account.name, account.password);
    std::string registered = "1";
    engine->WriteSetting(LoginWindow::kRegisteredLoginSetting, registered);
}

// The order decides which message appears when several checks fail: password "abcd" with name
// "bob" reports only the password. Lengths of five and more pass.
const char* RegistrationWindow::FirstFailedCheck(const Account& account)
{
    if (account.password.Length() < kMinimumLength)
        return "]Password too short.[";
    if (account.name.Length() < kMinimumLength)
        return "]Username too short.[";
    if (account.mail.Length() < kMinimumLength)
        return "]Email too short.[";
    // Only the presence of the sign is tested: "abcde" is long enough but fails here, "a@bcd"
    // passes.
    if (std::string(account.mail.c_text()).find('@') == std::string::npos)
        return "]Check email field.[";
    if (!account.password.IsEqual(account.repeated))
        return "]Check passwords again.[";
    return nullptr;
}

void RegistrationWindow::SetFieldsActive(bool active)
{
    SetItemsActive({kName, kMail, kPassword, kRepeated}, active);
}

void RegistrationWindow::SetItemsActive(std::initializer_list<unsigned long> items, bool active)
{
    for (unsigned long item : items)
        SetItemNameActive(item, active);
}

void RegistrationWindow::EmptyFields()
{
    for (unsigned long field : {kPassword, kRepeated, kName, kMail})
        SetItemNameText(field, "");
}
}
