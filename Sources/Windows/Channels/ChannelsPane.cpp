/*
 * Turns the favourites setting into rows and keeps the mark on the current channel. Opening sets
 * up the scroll helper, fills the list and then asks the session which channel to mark; afterwards
 * the commands 'refr' and 'fasl' keep both up to date. The helper knows a row only by its entry
 * index, so the favourites and the list's row count have to change together, as they do in
 * RefreshList. A hit on a mark comes back as 'dosl' with such an index and leaves for the main
 * panel as 'faac' with the channel number.
 */
#include "Windows/Channels/ChannelsPane.h"

#include "Windows/Channels/ChannelIconItem.h"
#include "Windows/Channels/ChannelsListView.h"
#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Widgets/UiScrollBar.h"
#include "Windows/MainPane.h"
#include "kivText.h"

#include <cstdio>
#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kMark = kivCode("acch");
}

ChannelsPane::~ChannelsPane() = default;

kivObject* ChannelsPane::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("scro"))
        return new UiScrollBar;
    if (name == kivCode("list"))
        return new ChannelsListView;
    return kivUiBitmapViewContainer::OnNewObject(family, kind, name);
}

void ChannelsPane::OnOpen()
{
    list.SetContainersType(kivCode("iCon"));
    list.Setup(this, kivCode("list"), 0, kivCode("scro"), false);
    list.ActivateMagnets(true);
    list.AssociateScrollersHit();
    list.SetDisplaySelectorItem(kivCode("sele"));
    // The filler looks into favourites when it is called, so it follows the vector that a later
    // refresh puts there.
    list.SetRowFiller([this](kivUbo& row, long entry) { ShowChannel(row, favourites[static_cast<size_t>(entry)]); });
    RefreshList();
    // Opened on a channel, the panel has no change to report yet: its mark is shown now.
    Vokeri::SessionInfo session;
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        engine->ReadSessionInfo(session);
    MarkChannel(static_cast<unsigned long>(session.channel));
}

bool ChannelsPane::OnCommand(unsigned long code, unsigned long arg, void* data)
{
    switch (code)
    {
    case kivCode("refr"):
        RefreshList();
        // A row filled during the refresh compared itself with the previous current channel, so
        // the marking has to come second.
        MarkChannel(arg);
        break;
    case kivCode("fasl"):
        MarkChannel(arg);
        break;
    case kivCode("dosl"):
        TuneTo(arg);
        break;
    default:
        break;
    }
    // Handled codes go on to the base class too, and its answer is the result.
    return kivUbo::OnCommand(code, arg, data);
}

void ChannelsPane::OnAfterApplyMagnets()
{
    LockUpdates(true);
    list.ApplyMagnets();
    list.ResizeItemsContainer();
    list.RecalcScrollers();
    list.DisplaySelected();
    LockUpdates(false);
    Invalidate();
}

std::vector<int> ChannelsPane::ParseFavourites(const char* text)
{
    const kivText setting(text);
    std::vector<int> numbers;
    const long count = setting.ItemsCount(',');
    for (long i = 0; i < count; ++i)
    {
        const long number = setting.Item(i, ',').ToLong();
        // "1234,,0,805," gives {1234, 805}: the order is kept, and so are duplicates, each with a
        // row of its own.
        if (number != 0)
            numbers.push_back(static_cast<int>(number));
    }
    return numbers;
}

void ChannelsPane::RefreshList()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // Without an engine the previous favourites and their rows stay as they are.
    if (!engine)
        return;
    LockUpdates(true);
    std::string setting;
    engine->ReadSetting(kFavouritesSetting, setting);
    favourites = ParseFavourites(setting.c_str());
    list.CreateFor(static_cast<long>(favourites.size()));
    LockUpdates(false);
}

long ChannelsPane::RowEntry(kivUbo* row)
{
    return list.EntryOf(row);
}

// The number always shows, made from the number itself; the title only when the engine
// knows one. A channel not visited yet is uncached, or has a placeholder record named
// after its number ("Channel 12.34"), which is no title. An uncached channel shows no
// stand-in icon and still tunes; a reused row keeps nothing of the channel it showed
// before.
void ChannelsPane::ShowChannel(kivUbo& row, int number)
{
    Vokeri::ChannelInfo info;
    const bool known = ClientEngineProvider::EngineOf(*this)->ReadChannelInfo(number, info);
    char shownNumber[16];
    // 1234 is shown as "12.34" and 805 as "08.05"; the placeholder test below relies on the same
    // zero-padded form.
    std::snprintf(shownNumber, sizeof shownNumber, "%02d.%02d", number / 100, number % 100);
    row.SetItemNameText(kivCode("numb"), shownNumber);
    const bool placeholder = info.name == std::string("Channel ") + shownNumber;
    row.SetItemNameText(kivCode("name"), placeholder ? "" : info.name.c_str());
    row.SetItemNameText(kivCode("desc"), info.description.c_str());
    kivUbo& picture = *row.GetItemNamed(kivCode("usic"));
    if (known)
        ChannelIconItem::Show(picture, icons, number, info);
    else
        picture.SetVisible(false, true);
    ShowMark(row, number);
}

void ChannelsPane::ShowMark(kivUbo& row, int number)
{
    row.SetItemNameValue(kMark, static_cast<unsigned long>(number) == currentChannel ? 1 : 0);
}

void ChannelsPane::MarkChannel(unsigned long current)
{
    // Set before the rows are visited, because ShowMark compares with it. Rows filled later read
    // it too, through ShowChannel.
    currentChannel = current;
    list.ForEachShownRow([this](kivUbo& row, long entry) { ShowMark(row, favourites[static_cast<size_t>(entry)]); });
}

void ChannelsPane::TuneTo(unsigned long index)
{
    // The index arrives as a command's argument, so it is checked against the present favourites:
    // with three of them, 0 to 2 pass.
    if (index >= favourites.size())
        return;
    MainPane::Command(*this, kivCode("faac"), static_cast<unsigned long>(favourites[index]));
}
}
