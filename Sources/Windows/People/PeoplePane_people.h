#pragma once
#include "Services/IconsCache.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "Windows/People/PeopleNameIndex.h"
#include "UserInfo.h"
#include "kivUiContainer.h"
#include "kivUiScrollHelper.h"
#include "someVector.h"

#include <string>
#include <vector>

namespace VokeriApplication
{
// The middle pane of the people window's strip: the members of one people group (from
// the engine's group list, by position), filtered by a type-ahead search over their
// names. Rows are labelled at once with the names the engine holds; the members' details
// (code, picture) are read off the UI thread, then pictures follow one row per 1/30-s
// tick. Typing filters once, 0.5 s after the last key. Choosing a member shows the profile pane.
class PeoplePane_people : public kivUiContainer
{
public:
    static constexpr long kChannelGroup = 1;
    static constexpr int kFirstOwnGroupId = 100; // the user's own named groups
    static constexpr double kPictureSeconds = 1.0 / 30;
    static constexpr double kSettleSeconds = 0.5;

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    // 'reft' with a group position shows that group; 'refr' reloads the shown one.
    bool OnCommand(unsigned long code, unsigned long arg, void* data) override;
    void OnTimerCallback() override;
    void OnOpen() override;
    void OnHitName(unsigned long name) override;
    void OnKeyDown(unsigned long key) override;
    void OnAfterApplyMagnets() override;

    const std::vector<Vokeri::UserInfo*>& Selection() const { return selection; }
    const std::string& Search() const { return search; }
    // Until the members' details have come, rows show their names only.
    const PeopleDetailsFetch& Details() const { return details; }

private:
    void BuildList();
    void TakeDetails(const std::vector<Vokeri::UserInfo>& found);
    void BuildSelection();
    void RefreshList();
    void ShowSearch();
    void ShowPerson(kivUbo& row, size_t entry);
    void ShowPicture(kivUbo& picture, kivBitmap* bitmap);
    void ShowNextPicture();
    void ChooseRow();
    void AskThePanel(unsigned long command);

    someVector<Vokeri::UserInfo*> records;    // the shown group's members, owned
    PeopleNameIndex names;                    // the records' names, for the search
    std::vector<Vokeri::UserInfo*> selection; // the records that pass the search, in order
    kivUiScrollHelper list;
    IconsCache icons;
    PeopleDetailsFetch details;
    long groupIndex = kChannelGroup;
    std::string search;
    std::string groupName = "Channel";
    int ownId = 0;
    bool searchChanged = false;
    size_t nextPicture = 0; // row whose picture comes next
};
}
