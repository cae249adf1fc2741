#pragma once
#include "PeopleSet.h"
#include "kivModalWindow.h"
#include "kivText.h"
#include "kivUiScrollHelper.h"
#include "someVector.h"

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The modal check list 'peos' on which the channel administration windows edit one of
// a channel's people lists: everybody the user knows of, marked when on the channel,
// ticked when in the list; 'Okay' writes the ticked people back into the caller's list
// (within the limit) and tells the owner 'refr'. UI thread only.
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
        // Merges the flags into the person's element, or appends one with the person's
        // details.
        void AddOne(int id, bool online, bool selected);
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

private:
    void PlaceBesideAdministration();
    void ShowRows();
    void ShowPerson(kivUbo& row, size_t entry);
    void KeepTicks();
    void OnHitName_Apply();

    PeopleList people;
    kivUiScrollHelper list;
    Vokeri::PeopleSet* workSet = nullptr; // the caller's; not owned
    kivUbo* owner = nullptr;              // not owned
    int limit = kNoLimit;
};
}
