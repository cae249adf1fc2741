/*
 * Lists the engine's groups by position and leads from a chosen row to the people pane. The scroll
 * helper asks ShowGroup to fill each row, which turns the position into a group id, name and
 * picture. A choice only starts the timer; its callback then sends the position to the people pane
 * and has the strip slide there.
 */
#include "Windows/People/PeoplePane_groups.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/People/PaneScrollList.h"
#include "Widgets/UiScrollBar.h"
#include "kivResources.h"

#include <cstdio>

namespace VokeriApplication
{
kivObject* PeoplePane_groups::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("scro"))
        return new UiScrollBar;
    return kivUiContainer::OnNewObject(family, kind, name);
}

void PeoplePane_groups::OnOpen()
{
    PaneScrollList::Setup(list, *this);
    list.SetRowFiller([this](kivUbo& row, long entry) { ShowGroup(row, static_cast<int>(entry)); });
    RefreshList();
}

std::string PeoplePane_groups::PictureName(int groupId)
{
    // Even the longest int takes 32 bytes with the terminator, within the 40.
    char name[40];
    std::snprintf(name, sizeof name, "ic_groups/group_%03d.png", groupId);
    return name;
}

// The user makes as many groups as he likes; the resources draw only the first few.
std::string PeoplePane_groups::PictureOf(int groupId)
{
    const std::string name = PictureName(groupId);
    // With no resources of this type, the picture for other groups is used too.
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    return resources && resources->GetBitmap(name.c_str()) ? name : kOtherGroupPicture;
}

void PeoplePane_groups::RefreshList()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    LockUpdates(true);
    list.CreateFor(engine->GroupsGetGroupsCount());
    LockUpdates(false);
}

void PeoplePane_groups::ShowGroup(kivUbo& row, int position)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    const int id = engine->GroupsGetGroupID(position);
    std::string name;
    engine->GroupsGetGroupName(id, name);
    // The rows carry items that a group has no use for.
    for (const char* unused : {"onli", "bell", "mesg", "acch"})
        row.SetItemNameVisible(kivText(unused).ToSignature(), false);
    row.SetItemNameText(kivCode("name"), name.c_str());
    kivUbo* picture = row.GetItemNamed(kivCode("usic"));
    picture->SetAttributeCStr(kivCode("irOf"), PictureOf(id).c_str());
    picture->SetVisible(true, true);
    picture->Invalidate();
}

void PeoplePane_groups::OnHitName(unsigned long name)
{
    if (name == kivCode("list"))
        TimerStart(kChoiceDelaySeconds, true, false);
    else
        kivUiContainer::OnHitName(name);
}

void PeoplePane_groups::OnTimerCallback()
{
    // One choice gives one slide, so the timer ends with its first tick.
    TimerStop();
    kivUbo* strip = GetParent();
    if (!strip)
        return;
    // The row's position goes over, not the group's id: the people pane looks the id up itself. It
    // is sent before the slide, so that the list is already the chosen group's when the pane comes
    // in.
    strip->GetItemNamed(kivCode("peop"))
        ->OnCommand(kivCode("reft"), static_cast<unsigned long>(list.GetSelectedElement()), nullptr);
    strip->OnCommand(kivCode("anim"), 1, nullptr);
}

void PeoplePane_groups::OnAfterApplyMagnets()
{
    PaneScrollList::Follow(list, *this);
}
}
