/*
 * Moves a strip of three panes behind the window and passes commands on to the pane concerned. A
 * slide starts in AnimateTo, which sets the target and the current pane at once; the timer then
 * steps the position until it meets the target, and SetupGuiAtDestination brings the panes and the
 * window's buttons in line with the current pane.
 */
#include "Windows/People/PeoplePane.h"

#include "Windows/People/PeoplePane_groups.h"
#include "Windows/People/PeoplePane_people.h"
#include "Windows/People/PeoplePane_profile.h"
#include "Windows/WindowTexts.h"

namespace VokeriApplication
{
namespace
{
// The panes in strip order.
constexpr unsigned long kPanes[] = {kivCode("grps"), kivCode("peop"), kivCode("prof")};
}

kivObject* PeoplePane::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    switch (name)
    {
    case kivCode("grps"):
        return new PeoplePane_groups;
    case kivCode("peop"):
        return new PeoplePane_people;
    case kivCode("prof"):
        return new PeoplePane_profile;
    default:
        return kivUiBitmapViewContainer::OnNewObject(family, kind, name);
    }
}

bool PeoplePane::OnCommand(unsigned long code, unsigned long arg, void* data)
{
    // The base class gets every command as well, the handled ones included.
    switch (code)
    {
    case kivCode("chan"):
        GetItemNamed(kivCode("prof"))->OnCommand(code, arg, data);
        break;
    case kivCode("refr"):
        GetItemNamed(kivCode("peop"))->OnCommand(kivCode("refr"), 0, nullptr);
        break;
    case kivCode("anim"):
        AnimateTo(static_cast<long>(arg));
        break;
    default:
        break;
    }
    return kivUiBitmapViewContainer::OnCommand(code, arg, data);
}

void PeoplePane::AnimateTo(long pane)
{
    if (pane < kGroups || pane > kProfile)
        return;
    // The profile, pane 2, lies at -660: from the people pane at -330 that is five ticks of 66.
    target = -kPaneWidth * pane;
    current = pane;
    // The pane must be visible while it slides in; the others are hidden only on arrival.
    SetItemNameVisible(kPanes[pane], true);
    // The profile names itself in the heading; leaving it gives the window's name back.
    if (pane != kProfile)
        if (kivUbo* window = GetParent())
            window->SetItemNameText(kivCode("titl"), WindowTexts::Text(*this, "People").c_str());
    // With the strip already in place no tick will come, so the profile is told here instead of in
    // SetupGuiAtDestination.
    if (GetPosition().h != target)
        TimerStart(kTickSeconds, false, false);
    else if (pane != kProfile)
        LeftTheProfile();
}

void PeoplePane::LeftTheProfile()
{
    GetItemNamed(kivCode("prof"))->OnCommand(kivCode("left"), 0, nullptr);
}

void PeoplePane::OnTimerCallback()
{
    const long x = GetPosition().h;
    const long next = x > target ? x - kStep : x < target ? x + kStep : x;
    SetPosition(next, 0);
    if (next != target)
        return;
    TimerStop();
    SetupGuiAtDestination();
}

void PeoplePane::SetupGuiAtDestination()
{
    for (long pane = kGroups; pane <= kProfile; ++pane)
        SetItemNameVisible(kPanes[pane], pane == current);
    if (current != kProfile)
        LeftTheProfile();
    if (kivUbo* window = GetParent())
    {
        window->SetItemNameVisible(kivCode("gogr"), current == kPeople);
        window->SetItemNameVisible(kivCode("goba"), current == kProfile);
    }
}

void PeoplePane::OnOpen()
{
    // Set first, since SetupGuiAtDestination reads it; the strip opens in place, without a slide.
    current = kPeople;
    target = -kPaneWidth;
    SetupGuiAtDestination();
    SetPosition(target, 0);
}

void PeoplePane::OnKeyDown(unsigned long key)
{
    if (current == kPeople)
        GetItemNamed(kivCode("peop"))->OnKeyDown(key);
}
}
