/*
 * Lets the user tick people in a modal list and writes the ticked ids back into the caller's set.
 * OnOpen prepares the list and must run before Populate, which merges three sets into one sorted
 * list and starts the details fetch. Ticks live in two places, the shown rows and the PeopleElem
 * records, so KeepTicks copies them to the records before anything sorts, refills or reads those.
 * 'Okay' checks the limit, stores the choice, tells the owner and closes.
 */
#include "Windows/People/PeopleSelector.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowTexts.h"
#include "kivWindowManager.h"

#include <cstdio>
#include <utility>

namespace VokeriApplication
{
void PeopleSelector::PeopleList::AddOne(int id, bool online, bool selected)
{
    // One row per person: someone on the channel and also in the work set is added twice by
    // Populate, but ends as one element that is both online and ticked. A flag once set is not
    // cleared by a later call.
    for (PeopleElem* person : *this)
    {
        if (person->id == id)
        {
            person->online = person->online || online;
            person->selected = person->selected || selected;
            return;
        }
    }
    std::string name;
    if (engine)
        engine->GetPeopleName(id, name);
    auto* person = new PeopleElem;
    person->id = id;
    person->online = online;
    person->selected = selected;
    person->name = kivText(name.c_str());
    push_back(person);
}

// A person whose details could not be loaded keeps what the engine gave.
void PeopleSelector::PeopleList::TakeDetails(const Vokeri::UserInfo& details)
{
    for (PeopleElem* person : *this)
    {
        if (person->id != details.id)
            continue;
        // An empty name does not replace the one already shown, while the code is taken as it
        // comes.
        if (!details.name.empty())
            person->name = kivText(details.name.c_str());
        person->code = kivText(details.code.c_str());
    }
}

std::vector<int> PeopleSelector::PeopleList::Ids() const
{
    std::vector<int> ids;
    for (const PeopleElem* person : *this)
        ids.push_back(person->id);
    return ids;
}

void PeopleSelector::PeopleList::SortByName()
{
    // Swaps only neighbours out of order, so equal names keep their order.
    size_t position = 0;
    // Steps back after a swap to compare the moved element with its new left neighbour. C, A, B
    // becomes A, C, B, then A, B, C, and the walk runs to the end. Testing position + 1 against
    // the size also covers an empty list.
    while (position + 1 < size())
    {
        if ((*this)[position]->name.SimilarCompare((*this)[position + 1]->name))
        {
            std::swap((*this)[position], (*this)[position + 1]);
            if (position > 0)
                --position;
        }
        else
            ++position;
    }
}

Vokeri::PeopleSet PeopleSelector::PeopleList::SelectedIds() const
{
    Vokeri::PeopleSet ids;
    for (const PeopleElem* person : *this)
        if (person->selected)
            ids.push_back(person->id);
    return ids;
}

void PeopleSelector::OnCreatePrepare()
{
    kivModalWindow::OnCreatePrepare();
    SetAttribute(kivCode("Mini"), 0L);
}

void PeopleSelector::OnOpen()
{
    WindowTexts::Localize(*this);
    PlaceBesideAdministration();
    list.SetContainersType(kivCode("iCon"));
    list.Setup(this, kivCode("list"), 0, kivCode("scrl"), false);
    list.ActivateMagnets(true);
    list.AssociateScrollersHit();
    list.ActivateAlternateBackground(true);
    // Rows are filled on demand: the entry number is the index into people, so the rows and people
    // must be in the same order whenever ticks are read back.
    list.SetRowFiller([this](kivUbo& row, long entry) { ShowPerson(row, static_cast<size_t>(entry)); });
    // Populate sets these afterwards. Until then 'Okay' has no set to write and nobody to tell.
    workSet = nullptr;
    owner = nullptr;
    people.SetEngine(ClientEngineProvider::EngineOf(*this));
}

void PeopleSelector::PlaceBesideAdministration()
{
    auto* windows = dynamic_cast<kivWindowManager*>(GetWindowManager());
    if (!windows)
        return;
    // The first of the two administration windows found is used; with neither open, the window
    // keeps its position.
    kivUbo* administration = windows->FindWindowNamed(kivCode("admi"));
    if (!administration)
        administration = windows->FindWindowNamed(kivCode("adfc"));
    if (!administration)
        return;
    const kivRect& beside = administration->GetGloBounds();
    SetPosition(beside.right + 10, beside.top);
}

void PeopleSelector::OnSizeChanged()
{
    ApplyMagnets();
    list.RecalcScrollers();
}

void PeopleSelector::Populate(Vokeri::PeopleSet& channelPeople, Vokeri::PeopleSet& seenPeople,
                              Vokeri::PeopleSet& newWorkSet, kivUbo* newOwner, int newLimit)
{
    // The order of the three loops does not matter for the flags, as AddOne merges them, and
    // SortByName settles the order of the rows.
    for (int id : channelPeople)
        people.AddOne(id, true, false);
    for (int id : newWorkSet)
        people.AddOne(id, false, true);
    for (int id : seenPeople)
        people.AddOne(id, false, false);
    people.SortByName();
    limit = newLimit;
    ShowRows();
    // Only the address is kept, and it is written on 'Okay', so the caller's set must outlive this
    // window. The same holds for the owner.
    workSet = &newWorkSet;
    owner = newOwner;
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        details.Start(*this, *engine, people.Ids(),
                      [this](const std::vector<Vokeri::UserInfo>& found) { TakeDetails(found); });
}

// The ticks made meanwhile stay with their people through the re-sort.
void PeopleSelector::TakeDetails(const std::vector<Vokeri::UserInfo>& found)
{
    // Must come first: the sort gives entries other people, and ShowRows fills the boxes from the
    // records, so ticks not yet copied would be lost.
    KeepTicks();
    for (const Vokeri::UserInfo& person : found)
        people.TakeDetails(person);
    people.SortByName();
    ShowRows();
}

void PeopleSelector::ShowRows()
{
    list.CreateFor(static_cast<long>(people.size()));
    list.RecalcScrollers();
}

void PeopleSelector::ShowPerson(kivUbo& row, size_t entry)
{
    const PeopleElem& person = *people[entry];
    row.SetItemNameTextFormat(kivCode("inde"), "%d", static_cast<int>(entry) + 1);
    row.SetItemNameText(kivCode("name"), person.name);
    row.SetItemNameVisible(kivCode("onli"), person.online);
    row.SetItemNameValue(kivCode("enab"), person.selected ? 1 : 0);
    row.SetItemNameText(kivCode("opco"), person.code);
}

// The ticks live in the rows while they show: the people keep them when a row is
// bound to another person.
void PeopleSelector::KeepTicks()
{
    list.ForEachShownRow([this](kivUbo& row, long entry) {
        people[static_cast<size_t>(entry)]->selected = row.GetItemNameValue(kivCode("enab")) != 0;
    });
}

void PeopleSelector::OnHitName(unsigned long name)
{
    if (name == kivCode("Okay"))
        OnHitName_Apply();
    else if (name == kivCode("Canc"))
        Destroy();
    else
    {
        // Takes over a tick just made before the base class handles the hit.
        if (name == kivCode("list"))
            KeepTicks();
        kivModalWindow::OnHitName(name);
    }
}

void PeopleSelector::OnHitName_Apply()
{
    KeepTicks();
    Vokeri::PeopleSet chosen = people.SelectedIds();
    for (int id : chosen)
        std::printf("Workset selected: %d\n", id);
    // With a limit of 5, five ticked people pass and six do not. The caller's set is then
    // untouched and the window stays open, so the user can untick someone.
    if (limit != kNoLimit && static_cast<long>(chosen.size()) > limit)
    {
        const std::string text = WindowTexts::Text(*this, "You can select only 5 people.");
        const std::string ok = WindowTexts::Text(*this, "Ok");
        UserDialogWindow::CreateAndPopulate(this, text.c_str(), ok.c_str(), nullptr, kivCode("rela"), 0);
        return;
    }
    // The set is written before 'refr', so an owner that reads it on that command finds the new
    // choice. Destroy comes last, after the final use of the members.
    if (workSet)
        *workSet = chosen;
    if (owner)
        owner->OnCommand(kivCode("refr"), 0, nullptr);
    Destroy();
}
}
