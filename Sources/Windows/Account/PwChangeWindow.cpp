/*
 * Takes a new password typed twice, checks it in the window and hands it to the engine through a
 * task whose answer returns here. Okay leads to Save, which starts the task; TakeAnswer then
 * either gives the button back with a status text or reconnects and closes. The task object
 * carries the pending state between these steps: it blocks a second Okay, and Destroy drops it.
 */
#include "Windows/Account/PwChangeWindow.h"

#include "Windows/Account/AccountSheet.h"
#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/WindowTexts.h"

#include <memory>
#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kPassword = kivCode("pas1");
constexpr unsigned long kRepeated = kivCode("pas2");
constexpr unsigned long kStatus = kivCode("stts");
constexpr unsigned long kOkay = kivCode("Okay");
constexpr long kMinimumLength = 5;
}

kivObject* PwChangeWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (kivObject* field = AccountSheet::NewPasswordField(name, kPassword, kRepeated))
        return field;
    return kivWindow::OnNewObject(family, kind, name);
}

void PwChangeWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    for (unsigned long field : {kPassword, kRepeated})
    {
        AccountSheet::SetFilter(*this, field, AccountSheet::kPasswordCharacters);
        SetItemNameText(field, "");
    }
}

void PwChangeWindow::OnClose()
{
}

void PwChangeWindow::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kOkay:
        if (!saving.Pending())
            Save();
        return;
    case kivCode("Canc"):
        Destroy();
        return;
    default:
        kivWindow::OnHitName(name);
    }
}

void PwChangeWindow::OnCreatePrepare()
{
    AccountSheet::Prepare(*this, kivCode("main"));
}

void PwChangeWindow::Destroy()
{
    // Dropped first, because the completion captures this window and must not run on a destroyed
    // one.
    saving.Drop();
    kivWindow::Destroy();
}

void PwChangeWindow::Save()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    const kivText password = AccountSheet::FirstLine(*this, kPassword);
    // Equality comes before length: "abcd" against "abce" reports the mismatch, while "abcd" twice
    // goes on to the length check and fails there, four being below five.
    if (!password.IsEqual(AccountSheet::FirstLine(*this, kRepeated)))
    {
        SetItemNameText(kStatus, "Check passwords again.");
        return;
    }
    if (password.Length() < kMinimumLength)
    {
        SetItemNameText(kStatus, "Password too short.");
        return;
    }
    SetItemNameActive(kOkay, false);
    // Shared by both lambdas, so the result outlives this function and, if the window closes
    // early, the window too.
    auto taken = std::make_shared<bool>(false);
    saving.Start(
        *this, *engine,
        [taken, newPassword = std::string(password.c_text())](Vokeri::IClient& client) mutable {
            *taken = client.ChangePassword(newPassword);
        },
        [this, taken] { TakeAnswer(*taken); });
}

// A refusal and a request that timed out read alike: the service did not take it.
void PwChangeWindow::TakeAnswer(bool taken)
{
    SetItemNameActive(kOkay, true);
    if (!taken)
    {
        SetItemNameText(kStatus, "The service refused the new password.");
        return;
    }
    Hide();
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
    {
        // The running session is ended first, so that the new connection logs in afresh.
        engine->Disconnect();
        engine->Connect();
    }
    Destroy();
}
}
