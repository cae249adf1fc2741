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
    if (name == kivCode("pane"))
        return new ChannelDetailsPane;
    return kivWindow::OnNewObject(family, kind, name);
}

void ChannelDetailsWindow::RefreshContents()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    Vokeri::ChannelInfo info;
    engine->ReadChannelInfo(info);
    kivUbo& pane = *GetItemNamed(kivCode("pane"));
    pane.SetItemNameTextFormat(kivCode("name"), "%s %s", info.numberdisplay.c_str(), info.name.c_str());
    Vokeri::UserInfo admin;
    if (info.adminid != 0 && engine->GetPeopleInfo(info.adminid, admin))
        pane.SetItemNameTextFormat(kivCode("desc"), "Administrated by %s", admin.name.c_str());
    else
        pane.SetItemNameText(kivCode("desc"), "");
    pane.SetItemNameText(kivCode("deta"), (info.details.empty() ? info.descriptionDesktop : info.details).c_str());
    ChannelIconItem::Show(*pane.GetItemNamed(kivCode("usic")), icons, info.number, info);
}
}
