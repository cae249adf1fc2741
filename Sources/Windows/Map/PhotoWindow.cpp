/*
 * Frames a PhotoWindowPane: it supplies that class when the item named 'pane' is made, passes
 * dropped documents on to it, and loads and saves the window's place as it opens and closes.
 */
#include "Windows/Map/PhotoWindow.h"

#include "Windows/Map/PhotoWindowPane.h"
#include "Application/UiWindowPosition.h"
#include "Windows/WindowTexts.h"

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kPane = kivCode("pane");
}

PhotoWindow::~PhotoWindow() = default;

kivObject* PhotoWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kPane)
        return new PhotoWindowPane;
    return kivWindow::OnNewObject(family, kind, name);
}

void PhotoWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("ReDr"), 1L);
}

void PhotoWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPosition::Load(kPlaceSetting, this);
}

void PhotoWindow::OnClose()
{
    UiWindowPosition::Save(kPlaceSetting, this);
    kivWindow::OnClose();
}

void PhotoWindow::OnDropDocument(kivPath& path, kivPoint& point)
{
    // Without a pane of this class the drop has no effect.
    if (auto* pane = dynamic_cast<PhotoWindowPane*>(GetItemNamed(kPane)))
        pane->OnDropDocument(path, point);
}
}
