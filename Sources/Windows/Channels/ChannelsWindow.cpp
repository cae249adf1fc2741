/*
 * Hosts the favourites list: the child named 'pane' becomes a ChannelsPane, which does the list's
 * work. The window itself restores its place and size on opening, saves them under the same
 * setting on closing, and reapplies the magnets when resized.
 */
#include "Windows/Channels/ChannelsWindow.h"

#include "Windows/Channels/ChannelsPane.h"
#include "Application/UiWindowPositionAndSize.h"
#include "Windows/WindowTexts.h"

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
