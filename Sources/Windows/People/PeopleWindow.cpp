/*
 * Hosts the strip of panes: the window creates it for 'pane', gives it its own height on a resize,
 * and hands it keys before the base class. The stored place is loaded on opening and saved on
 * closing.
 */
#include "Windows/People/PeopleWindow.h"

#include "Windows/People/PeoplePane.h"
#include "Windows/People/PeoplePane_profile.h"
#include "Application/UiWindowPositionAndSize.h"
#include "Windows/WindowTexts.h"

namespace VokeriApplication
{
kivObject* PeopleWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("pane"))
        return new PeoplePane;
    return kivWindow::OnNewObject(family, kind, name);
}

void PeopleWindow::OnSizeChanged()
{
    LockUpdates(true);
    kivUbo* strip = GetItemNamed(kivCode("pane"));
    // The strip is laid out at the origin and then put back, so a resize does not slide it to
    // another pane.
    const kivPoint place = strip->GetPosition();
    strip->SetPosition(0, 0);
    strip->SetBounds(0, 0, PeoplePane::kStripWidth, GetHeight());
    strip->ApplyMagnets();
    strip->SetPosition(place);
    LockUpdates(false);
}

void PeopleWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPositionAndSize::Load(kPlaceSetting, this);
}

void PeopleWindow::OnClose()
{
    UiWindowPositionAndSize::Save(kPlaceSetting, this);
}

// The pane types ahead in its people list; the window's standard keys follow.
void PeopleWindow::OnKeyDown(unsigned long key)
{
    GetItemNamed(kivCode("pane"))->OnKeyDown(key);
    kivWindow::OnKeyDown(key);
}

void PeopleWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
}

void PeopleWindow::Destroy()
{
    // With no such item the cast gives null and only the base destruction runs.
    if (auto* profile = dynamic_cast<PeoplePane_profile*>(GetItemNamed(kivCode("pane"), kivCode("prof"))))
        profile->DropAnswers();
    kivWindow::Destroy();
}
}
