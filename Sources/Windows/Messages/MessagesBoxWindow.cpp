/*
 * Restores the window's place on opening, saves it on closing and lays out its contents again
 * whenever the size changes.
 */
#include "Windows/Messages/MessagesBoxWindow.h"

#include "Windows/Messages/MessagesBoxPane.h"
#include "Application/UiWindowPositionAndSize.h"
#include "Windows/WindowTexts.h"

namespace VokeriApplication
{
MessagesBoxWindow::~MessagesBoxWindow() = default;

void MessagesBoxWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("Zoma"), 0L);
}

void MessagesBoxWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPositionAndSize::Load(kPlaceSetting, this);
    // Applied after the saved size is loaded, so the contents are laid out for the size the window
    // will have.
    ApplyMagnets();
}

void MessagesBoxWindow::OnSizeChanged()
{
    ApplyMagnets();
}

void MessagesBoxWindow::OnClose()
{
    UiWindowPositionAndSize::Save(kPlaceSetting, this);
}

kivObject* MessagesBoxWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("pane"))
        return new MessagesBoxPane;
    return kivWindow::OnNewObject(family, kind, name);
}
}
