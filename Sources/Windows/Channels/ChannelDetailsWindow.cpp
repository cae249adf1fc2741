/*
 * Displays the current channel's details and refreshes them on opening and whenever 'refr'
 * arrives. RefreshContents reads the channel from the engine and fills the pane's items; the
 * administrator's name may be shown twice, first as the engine knows it and then as the fetched
 * details give it. Closing drops a fetch that still waits and stores the window's place.
 */
#include "Windows/Channels/ChannelDetailsWindow.h"

#include "Windows/Channels/ChannelDetailsPane.h"
#include "Windows/Channels/ChannelIconItem.h"
#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Application/UiWindowPositionAndSize.h"
#include "Windows/WindowTexts.h"

namespace VokeriApplication
{
ChannelDetailsWindow::~ChannelDetailsWindow()
{
    icons.EraseAll();
}

void ChannelDetailsWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
}

void ChannelDetailsWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPositionAndSize::Load(kPlaceSetting, this);
    RefreshContents();
}

void ChannelDetailsWindow::OnSizeChanged()
{
    ApplyMagnets();
}

void ChannelDetailsWindow::OnClose()
{
    // The fetch's answer writes to this window's items, so it must not arrive after closing.
    adminDetails.Drop();
    UiWindowPositionAndSize::Save(kPlaceSetting, this);
}

bool ChannelDetailsWindow::OnCommand(unsigned long code, unsigned long arg, void* data)
{
    if (code == kivCode("refr"))
        RefreshContents();
    return kivUbo::OnCommand(code, arg, data);
}

kivObject* ChannelDetailsWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    // The layout's 'pane' item becomes the class that handles the subscribe box; other objects are
    // left to the base class.
    if (name == kivCode("pane"))
        return new ChannelDetailsPane;
    return kivWindow::OnNewObject(family, kind, name);
}

void ChannelDetailsWindow::RefreshContents()
{
    // Without an engine the window keeps what it shows. A fetch for the channel shown before is
    // dropped, so that a late answer cannot put its administrator under the new channel.
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    Vokeri::ChannelInfo info;
    engine->ReadChannelInfo(info);
    kivUbo& pane = *GetItemNamed(kivCode("pane"));
    pane.SetItemNameTextFormat(kivCode("name"), "%s %s", info.numberdisplay.c_str(), info.name.c_str());
    // The name the engine holds at once, the one of his details when they come.
    adminDetails.Drop();
    std::string admin;
    // An id of 0 means no administrator: nothing is fetched, and the empty name clears the line.
    if (info.adminid != 0)
    {
        engine->GetPeopleName(info.adminid, admin);
        adminDetails.Start(*this, *engine, {info.adminid},
                           [this](const std::vector<Vokeri::UserInfo>& found) { ShowAdmin(found.front().name); });
    }
    ShowAdmin(admin);
    // The desktop description stands in when the channel has no details text.
    pane.SetItemNameText(kivCode("deta"), (info.details.empty() ? info.descriptionDesktop : info.details).c_str());
    ChannelIconItem::Show(*pane.GetItemNamed(kivCode("usic")), icons, info.number, info);
}

// Without a name (no administrator, or none the engine could give) the line is empty.
void ChannelDetailsWindow::ShowAdmin(const std::string& name)
{
    kivUbo& pane = *GetItemNamed(kivCode("pane"));
    if (name.empty())
        pane.SetItemNameText(kivCode("desc"), "");
    else
        pane.SetItemNameTextFormat(kivCode("desc"), "Administrated by %s", name.c_str());
}
}
