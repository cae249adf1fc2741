/*
 * Shows one group's members, narrows them by typed text and fills in their pictures bit by bit.
 * BuildList makes the records and starts the details fetch, BuildSelection picks those that pass
 * the search, and RefreshList makes the rows and restarts the pictures; they must run in that
 * order, as each uses what the one before left. TakeDetails repeats the last two when the details
 * arrive. One timer serves both the pictures and the pause after typing, with searchChanged
 * telling which.
 */
#include "Windows/People/PeoplePane_people.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/People/PaneScrollList.h"
#include "Windows/People/PeopleSearch.h"
#include "Widgets/UiScrollBar.h"
#include "Windows/WindowTexts.h"
#include "Windows/MainPane.h"

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kPicture = kivCode("usic");
constexpr unsigned long kFace = kivCode("irOf");
}

kivObject* PeoplePane_people::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("scro"))
        return new UiScrollBar;
    return kivUiContainer::OnNewObject(family, kind, name);
}

void PeoplePane_people::OnOpen()
{
    groupIndex = kChannelGroup;
    groupName = "Channel";
    PaneScrollList::Setup(list, *this);
    list.SetRowFiller([this](kivUbo& row, long entry) { ShowPerson(row, static_cast<size_t>(entry)); });
    BuildList();
    RefreshList();
}

bool PeoplePane_people::OnCommand(unsigned long code, unsigned long arg, void* data)
{
    if (code == kivCode("reft"))
    {
        groupIndex = static_cast<long>(arg);
        search.clear();
        BuildList();
        RefreshList();
        // No row stays chosen from the group before; ChooseRow passes over -1.
        list.SelectElement(-1, false);
    }
    else if (code == kivCode("refr"))
    {
        BuildList();
        RefreshList();
    }
    return kivUiContainer::OnCommand(code, arg, data);
}

void PeoplePane_people::BuildList()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // The selection still points to the old records until BuildSelection runs at the end, so
    // nothing in between may read it.
    records.EraseAll();
    const int group = engine->GroupsGetGroupID(static_cast<int>(groupIndex));
    // Only the user's own groups can be messaged or belled as a whole: id 100 shows both buttons,
    // 99 neither.
    SetItemNameVisible(kivCode("bell"), group >= kFirstOwnGroupId);
    SetItemNameVisible(kivCode("mesg"), group >= kFirstOwnGroupId);
    engine->GroupsGetGroupName(group, groupName);
    const int count = engine->GroupsGetGroupUsersCount(group);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
    {
        auto* record = new Vokeri::UserInfo;
        record->id = engine->GroupsGetGroupUserID(group, i);
        engine->GetPeopleName(record->id, record->name);
        records.push_back(record);
        // Kept in the order of the records, since TakeDetails matches the answers to them by index
        // alone.
        ids.push_back(record->id);
    }
    // The rows show the names the engine holds until the details come.
    details.Start(*this, *engine, std::move(ids),
                  [this](const std::vector<Vokeri::UserInfo>& found) { TakeDetails(found); });
    names.Rebuild(records);
    search.clear();
    BuildSelection();
}

// A member whose details cannot be loaded is listed with what the engine gave. The
// records are those of the BuildList that started the fetch: a later one starts another.
void PeoplePane_people::TakeDetails(const std::vector<Vokeri::UserInfo>& found)
{
    // The details are copied into the existing records, so the pointers held in the selection stay
    // valid. The bound on both sizes keeps the index inside either list.
    for (size_t i = 0; i < found.size() && i < records.size(); ++i)
        *records[i] = found[i];
    // The names may differ from those indexed before, so the index is rebuilt ahead of the search,
    // which stays as typed.
    names.Rebuild(records);
    BuildSelection();
    RefreshList();
}

void PeoplePane_people::BuildSelection()
{
    selection.clear();
    if (search.empty())
    {
        selection.assign(records.begin(), records.end());
        SetItemNameText(kivCode("titl"), groupName.c_str());
    }
    else
    {
        // The index reports positions in the records, which holds only while it was rebuilt from
        // these same records.
        names.ForEachMatch(PeopleSearch::Lower(search), [this](size_t i) { selection.push_back(records[i]); });
        const std::string title = WindowTexts::Filled(
            WindowTexts::Text(*this, "Search in %s (%d of %d)"),
            {{"%s", groupName}, {"%d", std::to_string(selection.size())}, {"%d", std::to_string(records.size())}});
        SetItemNameText(kivCode("titl"), title.c_str());
    }
    ShowSearch();
}

void PeoplePane_people::ShowSearch()
{
    const std::string shown = search.empty() ? std::string() : WindowTexts::TextWith(*this, "Search for: %s", {search});
    SetItemNameText(kivCode("sear"), shown.c_str());
}

void PeoplePane_people::RefreshList()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // Both values are set before CreateFor, because ShowPerson reads them as it fills the rows.
    ownId = engine->GetUserID();
    nextPicture = 0;
    LockUpdates(true);
    list.CreateFor(static_cast<long>(selection.size()));
    LockUpdates(false);
    // The selection already reflects the current search, so a filtering still awaited has nothing
    // left to do, and the timer goes back to the pictures.
    searchChanged = false;
    TimerStart(kPictureSeconds, false, false);
}

// A row shows its member's picture only once the timer has come to it.
void PeoplePane_people::ShowPerson(kivUbo& row, size_t entry)
{
    const Vokeri::UserInfo& person = *selection[entry];
    const bool leadsToProfile = person.id != ownId;
    row.SetItemNameVisible(kivCode("onli"), false);
    row.SetItemNameText(kivCode("name"), person.name.c_str());
    row.SetItemNameText(kivCode("opco"), person.code.c_str());
    row.SetItemNameVisible(kivCode("acch"), leadsToProfile);
    row.SetItemNameVisible(kivCode("arro"), leadsToProfile);
    // With nextPicture at 5, entries 0 to 4 get their picture whenever their row is filled again,
    // while entry 5 and later stay blank until their tick.
    kivBitmap* served = entry < nextPicture ? icons.Get(static_cast<uint32_t>(person.id), person) : nullptr;
    ShowPicture(*row.GetItemNamed(kPicture), served);
}

void PeoplePane_people::ShowPicture(kivUbo& picture, kivBitmap* bitmap)
{
    // A null bitmap also hides the item, so a reused row does not keep the picture of another
    // member.
    picture.SetAttributeImage(kFace, bitmap);
    picture.SetVisible(bitmap != nullptr, true);
    picture.Invalidate();
}

void PeoplePane_people::OnTimerCallback()
{
    // A tick after typing filters instead of serving a picture; RefreshList then restarts the
    // timer at the picture rate.
    if (searchChanged)
    {
        searchChanged = false;
        BuildSelection();
        RefreshList();
        return;
    }
    if (nextPicture < selection.size())
        ShowNextPicture();
    // Checked after the step, so the timer stops on the tick of the last picture, and at once for
    // an empty selection.
    if (nextPicture >= selection.size())
        TimerStop();
}

void PeoplePane_people::ShowNextPicture()
{
    const Vokeri::UserInfo& person = *selection[nextPicture];
    kivBitmap* bitmap = icons.Get(static_cast<uint32_t>(person.id), person);
    kivUbo* row = list.GetContItemIndex(static_cast<long>(nextPicture));
    // The container at this index may be showing another entry. The picture is then not drawn, but
    // the entry still counts as served, and ShowPerson draws it when the entry gets a row.
    if (list.EntryOf(row) == static_cast<long>(nextPicture))
        ShowPicture(*row->GetItemNamed(kPicture), bitmap);
    ++nextPicture;
}

void PeoplePane_people::OnKeyDown(unsigned long key)
{
    // A key that does not alter the search leaves the timer, and so the pictures, running.
    if (!PeopleSearch::Type(search, key))
        return;
    ShowSearch();
    // The typed text shows at once but the filtering waits: each further key starts the 0.5 s
    // again, and no pictures are served meanwhile.
    searchChanged = true;
    TimerStart(kSettleSeconds, true, false);
}

void PeoplePane_people::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kivCode("list"):
        ChooseRow();
        break;
    case kivCode("back"):
        if (kivUbo* strip = GetParent())
            strip->OnCommand(kivCode("anim"), 0, nullptr);
        break;
    case kivCode("mesg"):
        AskThePanel(kivCode("Gmes"));
        break;
    case kivCode("bell"):
        AskThePanel(kivCode("Gbel"));
        break;
    default:
        kivUiContainer::OnHitName(name);
        break;
    }
}

void PeoplePane_people::ChooseRow()
{
    const long row = list.GetSelectedElement();
    kivUbo* strip = GetParent();
    // The index is checked against the filtered selection, which is what the rows stand for, not
    // against all the records.
    if (row < 0 || static_cast<size_t>(row) >= selection.size() || !strip)
        return;
    const int id = selection[static_cast<size_t>(row)]->id;
    // The user's own row leads nowhere, which is why ShowPerson hides its arrow.
    if (id == ownId)
        return;
    // The profile is given its person before the strip starts to slide to it.
    strip->GetItemNamed(kivCode("prof"))->OnCommand(kivCode("reft"), static_cast<unsigned long>(id), nullptr);
    strip->OnCommand(kivCode("anim"), 2, nullptr);
}

void PeoplePane_people::AskThePanel(unsigned long command)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // The panel's commands take the group's id, so the position is turned into one here.
    const int group = engine->GroupsGetGroupID(static_cast<int>(groupIndex));
    MainPane::Command(*this, command, static_cast<unsigned long>(group));
}

void PeoplePane_people::OnAfterApplyMagnets()
{
    PaneScrollList::Follow(list, *this);
}
}
