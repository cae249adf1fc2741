/*
 * Gives the small media windows their common attributes and first position.
 */
#include "Windows/Media/MediaWindowSupport.h"

#include "Application/ClientEngineProvider.h"
#include "Application/Localizer.h"
#include "Windows/MainPane.h"
#include "kivWindow.h"

namespace VokeriApplication
{
namespace
{
constexpr long kGapBelowMainWindow = 30;
}

void MediaWindowSupport::PrepareSmallWindow(kivWindow& window)
{
    window.SetAttribute(kivCode("Mini"), 0L);
    window.SetAttribute(kivCode("ReDr"), 1L);
}

void MediaWindowSupport::PlaceBelowMainWindow(kivWindow& window)
{
    kivUbo* main = MainPane::MainWindowOf(window);
    if (!main)
        return;
    // With the main window's left at 100 and bottom at 400, the window goes to 100, 430.
    const kivRect& below = main->GetGloBounds();
    window.SetPosition(below.left, below.bottom + kGapBelowMainWindow);
}
}
