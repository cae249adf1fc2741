/*
 * Carries one question from its opening to the posted answer. CreateAndPopulate gets the dialog
 * from the owner's window manager; Create notes the window in front before the dialog joins, and
 * OnCreatePrepare attaches the dialog to it. Populate then fills the texts, keeps both commands
 * and starts watching the owner. A button press runs through OnHitName to Close, which hides the
 * dialog, posts the command and destroys the dialog. The owner pointer links these steps and is
 * null when there is nobody to post to.
 */
#include "Windows/Dialogs/UserDialogWindow.h"

#include "Windows/WindowTexts.h"
#include "kivWindowManager.h"

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kCode = kivCode("usdl");
constexpr unsigned long kNotifyDestroy = kivCode("uDsr");

kivWindowManager* ManagerOf(kivUbo& window)
{
    return dynamic_cast<kivWindowManager*>(window.GetWindowManager());
}
}

UserDialogWindow::~UserDialogWindow()
{
    // Ends the registration with an owner that outlives the dialog, so that it does not notify a
    // deleted object.
    WatchOwner(nullptr);
}

void UserDialogWindow::CreateAndPopulate(kivWindow* owner, const char* text, const char* label0, const char* label1,
                                         uint32_t command0, uint32_t command1)
{
    kivWindowManager* windows = owner ? ManagerOf(*owner) : nullptr;
    auto* dialog = windows ? dynamic_cast<UserDialogWindow*>(windows->SetFocusOrCreate(kCode)) : nullptr;
    if (dialog)
        dialog->Populate(owner, text, label0, label1, command0, command1);
}

void UserDialogWindow::Create()
{
    kivWindowManager* windows = ManagerOf(*this);
    // Null when the front window is no kivWindow; OnCreatePrepare then sets no parent.
    frontWindow = windows ? dynamic_cast<kivWindow*>(windows->GetFrontWindow(true)) : nullptr;
    kivWindow::Create();
}

void UserDialogWindow::OnCreatePrepare()
{
    kivWindow::OnCreatePrepare();
    SetAttribute(kivCode("isUt"), 1L);
    SetAttribute(kivCode("Shet"), 1L);
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("Modl"), 0L);
    if (frontWindow && frontWindow != this)
        UseAsParent(frontWindow);
    // A modal window takes every click of the application: over one, the dialog must be
    // modal itself to be answered.
    if (frontWindow && frontWindow != this && frontWindow->IsModalLoopRunning())
        SetAttribute(kivCode("Modl"), 1L);
}

void UserDialogWindow::Populate(kivWindow* newOwner, const char* text, const char* label0, const char* label1,
                                uint32_t newCommand0, uint32_t newCommand1)
{
    SetItemNameText(kivCode("info"), text ? text : "");
    if (label0)
        SetItemNameText(kivCode("but0"), label0);
    if (label1)
        SetItemNameText(kivCode("but1"), label1);
    if (!label0 && !label1)
        SetItemNameText(kivCode("but0"), WindowTexts::Text(*this, "Done").c_str());
    // Both buttons are set on each call, because a raised dialog still shows those of its last
    // question. With only label1 given, 'but0' is hidden and 'but1' shown; with neither, 'but0'
    // shows "Done" alone.
    SetItemNameVisible(kivCode("but0"), label0 || !label1);
    SetItemNameVisible(kivCode("but1"), label1 != nullptr);
    command0 = newCommand0;
    command1 = newCommand1;
    WatchOwner(newOwner);
    Show();
}

void UserDialogWindow::WatchOwner(kivWindow* newOwner)
{
    // The same owner again keeps its one registration instead of adding a second.
    if (owner == newOwner)
        return;
    if (owner)
        owner->NotificationRemove(kNotifyDestroy, this);
    owner = newOwner;
    if (owner)
        owner->NotificationAdd(kNotifyDestroy, this, 0);
}

void UserDialogWindow::OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value)
{
    if (code == kNotifyDestroy && sender == owner)
        owner = nullptr;
    kivWindow::OnNotification(code, sender, value);
}

void UserDialogWindow::OnHitName(unsigned long name)
{
    if (name == kivCode("but0"))
        OnHit_Button0();
    else if (name == kivCode("but1"))
        OnHit_Button1();
    else
        kivUbo::OnHitName(name);
}

void UserDialogWindow::OnHit_Button0()
{
    Close(command0);
}

void UserDialogWindow::OnHit_Button1()
{
    Close(command1);
}

void UserDialogWindow::Close(uint32_t command)
{
    Hide();
    // A command of 0 or an owner already destroyed posts nothing, but the dialog still closes.
    if (command != 0 && owner)
        PostCommand(owner, command, 0, nullptr);
    Destroy();
}
}
