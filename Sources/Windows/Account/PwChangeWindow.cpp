#include "Windows/Account/PwChangeWindow.h"

#include "Windows/Account/AccountSheet.h"
#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/WindowTexts.h"

#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kPassword = kivCode("pas1");
constexpr unsigned long kRepeated = kivCode("pas2");
constexpr unsigned long kStatus = kivCode("stts");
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
    case kivCode("Okay"):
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

void PwChangeWindow::Save()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    const kivText password = AccountSheet::FirstLine(*this, kPassword);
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
    std::string newPassword = password.c_text();
    if (!engine->ChangePassword(newPassword))
    {
        SetItemNameText(kStatus, "The service refused the new password.");
        return;
    }
    Hide();
    engine->Disconnect();
    engine->Connect();
    Destroy();
}
}
