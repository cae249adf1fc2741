#pragma once
#include "Services/IconsCache.h"
#include "kivUiBitmapViewContainer.h"
#include "kivUiScrollHelper.h"

#include <vector>

namespace VokeriApplication
{
// The list of the favourites window: reads the favourites from the engine's setting
// "ui.favourites", shows each channel's cached record and icon, marks the current
// channel, and asks the main panel to tune when a row's mark is hit.
class ChannelsPane : public kivUiBitmapViewContainer
{
public:
    static constexpr char kFavouritesSetting[] = "ui.favourites";

    ~ChannelsPane() override;

    void OnOpen() override;
    // 'refr' and 'fasl' with the current channel, 'dosl' with a row's index.
    bool OnCommand(unsigned long code, unsigned long arg, void* data) override;
    void OnAfterApplyMagnets() override;
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;

    void RefreshList();
    const std::vector<int>& Favourites() const { return favourites; }
    // The favourite's position that one of the list's rows shows, -1 for none.
    long RowEntry(kivUbo* row);

    // The channel numbers of the setting's text, "%d," each; empty, 0 and non-numeric
    // items are skipped.
    static std::vector<int> ParseFavourites(const char* text);

private:
    void MarkChannel(unsigned long current);
    void ShowChannel(kivUbo& row, int number);
    void ShowMark(kivUbo& row, int number);
    void TuneTo(unsigned long index);

    kivUiScrollHelper list;
    IconsCache icons;
    std::vector<int> favourites;      // entry i of the list shows favourites[i]
    unsigned long currentChannel = 0; // the one marked
};
}
