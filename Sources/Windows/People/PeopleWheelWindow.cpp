/*
 * Builds the pane that holds the wheel, translates the texts and restores the stored place on
 * opening, saves it on closing, and passes a typed 'd' on to the wheel.
 */
#include "Windows/People/PeopleWheelWindow.h"

#include "Windows/People/PeopleWheelPane.h"
#include "Application/UiWindowPositionAndSize.h"
#include "Windows/WindowTexts.h"

namespace VokeriApplication
{
kivObject* PeopleWheelWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("pane"))
        return new PeopleWheelPane;
    return kivWindow::OnNewObject(family, kind, name);
}

void PeopleWheelWindow::OnCreatePrepare()
{
    kivWindow::OnCreatePrepare();
    SetAttribute(kivCode("Mini"), 0L);
}

void PeopleWheelWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPositionAndSize::Load(kPlaceSetting, this);
}

void PeopleWheelWindow::OnClose()
{
    UiWindowPositionAndSize::Save(kPlaceSetting, this);
}

void PeopleWheelWindow::OnSizeChanged()
{
    ApplyMagnets();
}

void PeopleWheelWindow::OnKeyDown(unsigned long key)
{
    // Either case of the letter ends here; the base window sees only the other keys.
    if (key == 'd' || key == 'D')
        GetItemNamed(kivCode("pane"), kivCode("disp"))->OnCommand(kivCode("togd"), 0, nullptr);
    else
        kivWindow::OnKeyDown(key);
}
}
