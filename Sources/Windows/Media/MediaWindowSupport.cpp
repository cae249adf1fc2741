#include "Windows/Media/MediaWindowSupport.h"

#include "Application/ClientEngineProvider.h"
#include "Application/Localizer.h"
#include "kivWindow.h"

namespace VokeriApplication
{
namespace
{
constexpr long kGapBelowMainWindow = 30;

kivUbo* MainWindowItem(kivUbo& from, unsigned long item)
{
    kivUbo* manager = from.GetWindowManager();
    kivUbo* main = manager ? manager->FindItemNamed(kivCode("main")) : nullptr;
    if (!main || item == 0)
        return main;
    return main->FindItemNamed(item);
}
}

void MediaWindowSupport::PrepareSmallWindow(kivWindow& window)
{
    window.SetAttribute(kivCode("Mini"), 0L);
    window.SetAttribute(kivCode("ReDr"), 1L);
}

void MediaWindowSupport::Translate(kivWindow& window)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(window);
    if (!engine)
        return;
    Localizer localizer;
    localizer.SetClient(engine);
    localizer.Panel(&window);
}

kivText MediaWindowSupport::Text(kivUbo& from, const char* key)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(from);
    if (!engine)
        return kivText(key);
    Localizer localizer;
    localizer.SetClient(engine);
    return localizer.Text(key);
}

void MediaWindowSupport::PlaceBelowMainWindow(kivWindow& window)
{
    kivUbo* main = MainWindowItem(window, 0);
    if (!main)
        return;
    const kivRect& below = main->GetGloBounds();
    window.SetPosition(below.left, below.bottom + kGapBelowMainWindow);
}

bool MediaWindowSupport::CommandToPanel(kivUbo& from, unsigned long code, unsigned long value, void* data)
{
    kivUbo* panel = MainWindowItem(from, kivCode("pane"));
    if (!panel)
        return false;
    panel->OnCommand(code, value, data);
    return true;
}
}
