#include "ChannelsWindow.h"

#include "ChannelsPane.h"
#include "UiWindowPositionAndSize.h"
#include "WindowTexts.h"

namespace VokeriApplication
{
ChannelsWindow::~ChannelsWindow() = default;

void ChannelsWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
}

void ChannelsWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPositionAndSize::Load(kPlaceSetting, this);
}

void ChannelsWindow::OnSizeChanged()
{
    ApplyMagnets();
}

void ChannelsWindow::OnClose()
{
    UiWindowPositionAndSize::Save(kPlaceSetting, this);
}

kivObject* ChannelsWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("pane"))
        return new ChannelsPane;
    return kivWindow::OnNewObject(family, kind, name);
}
}
