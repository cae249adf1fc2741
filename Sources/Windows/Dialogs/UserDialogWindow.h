#pragma once
#include "kivWindow.h"

#include <cstdint>

namespace VokeriApplication
{
// The client's message box 'usdl': a text and one or two buttons, shown as a sheet on
// the window in front; a button closes it and posts its command, when it has one, to
// the owner, which gets it from the command queue after the dialog has gone. UI thread
// only.
class UserDialogWindow : public kivWindow
{
public:
    ~UserDialogWindow() override;

    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;
    // Forgets an owner that is destroyed while the dialog is open.
    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value) override;
    // Takes the front window before joining the window manager, which puts the joining
    // window in front.
    void Create() override;
    using kivWindow::Create;

    // Opens (or raises) the dialog of the owner's application and fills it. Labels may
    // be null; without both the dialog has a single "Done" button. Commands of 0 post
    // nothing.
    static void CreateAndPopulate(kivWindow* owner, const char* text, const char* label0, const char* label1,
                                  uint32_t command0, uint32_t command1);

    virtual void Populate(kivWindow* owner, const char* text, const char* label0, const char* label1, uint32_t command0,
                          uint32_t command1);
    virtual void OnHit_Button0();
    virtual void OnHit_Button1();

private:
    void WatchOwner(kivWindow* newOwner);
    void Close(uint32_t command);

    uint32_t command0 = 0;
    uint32_t command1 = 0;
    kivWindow* owner = nullptr;       // not owned; watched, so null once it is destroyed
    kivWindow* frontWindow = nullptr; // the window in front when the dialog was made; not owned
};
}
