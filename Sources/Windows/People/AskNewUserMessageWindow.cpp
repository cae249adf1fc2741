/*
 * Runs a dialog that sends a text to one user or one group. AskFor brings up the window and
 * Populate sets the recipient, which the display and the send both follow. A user's name is shown
 * at once if the engine has it, and the fetched details may then replace it and add a picture.
 * Editing the text updates the bytes left and the send button's state, which the keyboard path
 * also obeys.
 */
#include "Windows/People/AskNewUserMessageWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Services/UiWindowPictures.h"
#include "Windows/WindowTexts.h"
#include "kivPath.h"
#include "kivUiBehave_button.h"
#include "kivWindowManager.h"

#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kName = kivCode("unam");
constexpr unsigned long kPicture = kivCode("icon");
constexpr unsigned long kText = kivCode("mess");
constexpr unsigned long kBytesLeft = kivCode("errs");
constexpr unsigned long kSend = kivCode("send");
constexpr unsigned long kClose = kivCode("canc");
constexpr unsigned long kReturnKey = 13;
constexpr unsigned long kEnterKey = 3;
constexpr unsigned long kEscapeKey = 27;
constexpr long kArrowCursor = 0;

kivWindowManager* ManagerOf(kivUbo& window)
{
    return dynamic_cast<kivWindowManager*>(window.GetWindowManager());
}

// A bitmap button keeps its active flag in its behaviour, which the item's own
// IsActive does not consult.
bool IsButtonActive(kivUbo* button)
{
    if (!button)
        return false;
    if (auto* behaviour = dynamic_cast<kivUiBehave_button*>(button->GetBehaviour()))
        return behaviour->IsActiveBehaviour();
    return button->IsActive();
}
}

AskNewUserMessageWindow::~AskNewUserMessageWindow() = default;

void AskNewUserMessageWindow::AskFor(kivWindowManager* windows, unsigned long code, int user, int group)
{
    // A code that yields some other kind of window gives null here, and nothing is populated.
    auto* dialog = windows ? dynamic_cast<AskNewUserMessageWindow*>(windows->SetFocusOrCreate(code)) : nullptr;
    if (dialog)
        dialog->Populate(user, group);
}

void AskNewUserMessageWindow::Create()
{
    kivWindowManager* windows = ManagerOf(*this);
    // Taken before the base class creates this window, while the one the user came from is still
    // in front; OnOpen places the dialog relative to it.
    frontWindow = windows ? dynamic_cast<kivWindow*>(windows->GetFrontWindow(true)) : nullptr;
    kivWindow::Create();
}

void AskNewUserMessageWindow::OnCreatePrepare()
{
    kivWindow::OnCreatePrepare();
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("Modl"), 1L);
}

void AskNewUserMessageWindow::Destroy()
{
    // The details callback works on this window, so the requests are dropped before the window
    // goes.
    details.Drop();
    sending.Drop();
    kivWindow::Destroy();
}

void AskNewUserMessageWindow::OnOpen()
{
    RepositionWindow(kivCode("paLT"), frontWindow, 20, 20);
    WindowTexts::Localize(*this);
}

Vokeri::IClient* AskNewUserMessageWindow::Engine()
{
    return ClientEngineProvider::EngineOf(*this);
}

void AskNewUserMessageWindow::SetArrowCursor()
{
    if (kivWindowManager* windows = ManagerOf(*this))
        windows->SetCursor(kArrowCursor);
}

void AskNewUserMessageWindow::Populate(int newUser, int newGroup)
{
    user = newUser;
    group = newGroup;
    // The group decides: when one is set, the user id is not used for the display or the send.
    if (group == kNoGroup)
        ShowUser();
    else
        ShowGroup();
    Show();
}

// An unknown user keeps the layout's name and picture; a send still goes to the id.
void AskNewUserMessageWindow::ShowUser()
{
    Vokeri::IClient* engine = Engine();
    if (!engine)
        return;
    std::string name;
    if (engine->GetPeopleName(user, name))
        SetItemNameText(kName, name.c_str());
    details.Start(*this, *engine, {user}, [this](const std::vector<Vokeri::UserInfo>& found) {
        // The dialog may have been populated for someone else since the request began, so an
        // answer for another id is ignored.
        if (!found.empty() && found.front().id == user)
            ShowUserDetails(found.front());
    });
}

void AskNewUserMessageWindow::ShowUserDetails(const Vokeri::UserInfo& info)
{
    // An empty name leaves the one already shown.
    if (!info.name.empty())
        SetItemNameText(kName, info.name.c_str());
    // A picture that cannot be read leaves the layout's.
    if (info.image.path.empty())
        return;
    kivPath picture;
    picture.FromSystemPath(info.image.path.c_str());
    UiWindowPictures::Load(picture, nullptr, nullptr, GetItemNamed(kPicture));
}

void AskNewUserMessageWindow::ShowGroup()
{
    std::string name;
    if (Vokeri::IClient* engine = Engine())
        engine->GroupsGetGroupName(group, name);
    SetItemNameText(kName, name.c_str());
}

void AskNewUserMessageWindow::OnHitName(unsigned long name)
{
    if (name == kText)
        OnHitName_TouchText();
    else if (name == kSend)
        OnHitName_SendMessage();
    else if (name == kClose)
        OnHitName_Close();
    else
        kivUbo::OnHitName(name);
}

void AskNewUserMessageWindow::OnKeyDown(unsigned long key)
{
    if (key == kReturnKey || key == kEnterKey)
    {
        // A key does not pass through the button, so its state is asked here; otherwise Return
        // could send a text that is too long.
        if (IsButtonActive(GetItemNamed(kSend)))
            OnHitName_SendMessage();
    }
    else if (key == kEscapeKey)
    {
        OnHitName_Close();
    }
    else
    {
        kivWindow::OnKeyDown(key);
    }
}

void AskNewUserMessageWindow::OnHitName_TouchText()
{
    kivText text;
    GetItemNameText(kText, text);
    // A text 3 bytes over the limit shows -3 and disables the button; one exactly at the limit
    // shows 0 and may still be sent.
    const long left = kMostBytes - text.Length();
    SetItemNameTextFormat(kBytesLeft, "%ld", left);
    SetItemNameActive(kSend, left >= 0);
}

void AskNewUserMessageWindow::OnHitName_Close()
{
    SetArrowCursor();
    Destroy();
}

// The length is not checked again: 'send' and Return do nothing while the text is over.
void AskNewUserMessageWindow::OnHitName_SendMessage()
{
    SetArrowCursor();
    kivText typed;
    GetItemNameText(kText, typed);
    std::string text = typed.c_text();
    // With no text the dialog stays open and nothing is sent.
    if (text.empty())
        return;
    if (Vokeri::IClient* engine = Engine())
    {
        // The same choice as in Populate, so the text goes to the recipient whose name is shown.
        if (group == kNoGroup)
            engine->SendUserMessage(text, user);
        else
            engine->SendGroupMessage(text, group);
    }
    Destroy();
}
}
