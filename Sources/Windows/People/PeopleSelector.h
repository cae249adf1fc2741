#pragma once
#include "Windows/People/PeopleDetailsFetch.h"
#include "PeopleSet.h"
#include "kivModalWindow.h"
#include "kivText.h"
#include "kivUiScrollHelper.h"
#include "someVector.h"

#include <vector>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The modal check list 'peos' on which the channel administration windows edit one of
// a channel's people lists: everybody the user knows of, marked when on the channel,
// ticked when in the list; 'Okay' writes the ticked people back into the caller's list
// (within the limit) and tells the owner 'refr'. The rows show the names the engine
// holds at once; the people's details (full names, codes) come from a fetch off the UI
// thread and then refill and re-sort the list. UI thread only.
class PeopleSelector : public kivModalWindow
{
public:
    struct PeopleElem
    {
        int id = 0;
        bool online = false;   // on the channel now
        bool selected = false; // ticked
        kivText name;
        kivText code;
    };

    class PeopleList : public someVector<PeopleElem*>
    {
    public:
        void SetEngine(Vokeri::IClient* client) { engine = client; }
        // Merges the flags into the person's element, or appends one with the name the
        // engine holds.
        void AddOne(int id, bool online, bool selected);
        // The details of the person of that id, when listed.
        void TakeDetails(const Vokeri::UserInfo& details);
        std::vector<int> Ids() const;
        // By name, ASCII letter case ignored; equal names keep their order.
        void SortByName();
        Vokeri::PeopleSet SelectedIds() const;

    private:
        Vokeri::IClient* engine = nullptr; // not owned
    };

    static constexpr long kNoLimit = 0;

    void OnSizeChanged() override;
    void OnOpen() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

    void Populate(Vokeri::PeopleSet& channelPeople, Vokeri::PeopleSet& seenPeople, Vokeri::PeopleSet& workSet,
                  kivUbo* owner, int limit);
    const PeopleDetailsFetch& Details() const { return details; }

private:
    void PlaceBesideAdministration();
    void ShowRows();
    void ShowPerson(kivUbo& row, size_t entry);
    void KeepTicks();
    void OnHitName_Apply();
    void TakeDetails(const std::vector<Vokeri::UserInfo>& found);

    PeopleList people;
    kivUiScrollHelper list;
    Vokeri::PeopleSet* workSet = nullptr; // the caller's; not owned
    kivUbo* owner = nullptr;              // not owned
    int limit = kNoLimit;
    PeopleDetailsFetch details;
};
}
