/*
 * Saves a window's top-left corner as a setting and puts the window back there later. Save goes
 * through Format and Write; Load goes through Read, Field and Place, which fits the rectangle to
 * the monitors connected at that moment. The engine is looked up from the window on each read or
 * write, and without one a save does nothing.
 */
#include "Application/UiWindowPosition.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Application/ScreenWorkAreas.h"
#include "kivKeyboard.h"
#include "kivWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace VokeriApplication
{
namespace
{
bool ControlHeld(kivWindow& window)
{
    auto* keyboard = dynamic_cast<kivKeyboard*>(window.GetKeyboard());
    return keyboard && keyboard->IsModifiersControlPressed();
}
}

void UiWindowPosition::Save(const char* key, kivWindow* window)
{
    const kivPoint at = window->GetPosition();
    Write(key, *window, Format(at.h, at.v));
}

bool UiWindowPosition::Load(const char* key, kivWindow* window)
{
    if (ControlHeld(*window))
        return false;
    kivText stored;
    if (!Read(key, *window, stored))
        return false;
    // The size is not stored, so the window's present size completes the rectangle.
    const kivPoint size = window->GetSize();
    const long x = Field(stored, 0), y = Field(stored, 1);
    Place(*window, kivRect(x, y, x + size.h, y + size.v));
    return true;
}

kivText UiWindowPosition::Format(long x, long y)
{
    kivText text;
    text.SetStdFormat("%ld,%ld", x, y);
    return text;
}

long UiWindowPosition::Field(const kivText& stored, long n)
{
    // strtol, not ToLong: it saturates where atol's overflow is undefined.
    const long value = std::strtol(stored.Item(n, ',').c_text(), nullptr, 10);
    // The lowest value is -32768, so a stored "40000,-5" reads as 32767 and -5.
    return std::clamp(value, -kFarthest - 1, kFarthest);
}

bool UiWindowPosition::Read(const char* key, kivWindow& window, kivText& out)
{
    // Cleared first, so a failed read cannot leave an older text in out.
    out.Set("");
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(window);
    std::string value;
    if (!engine)
        return false;
    engine->ReadSetting(key, value);
    out.Set(value.c_str());
    return !value.empty();
}

void UiWindowPosition::Write(const char* key, kivWindow& window, const kivText& text)
{
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(window))
    {
        std::string value = text.c_text();
        engine->WriteSetting(key, value);
    }
}

void UiWindowPosition::Place(kivWindow& window, const kivRect& wanted)
{
    // With one work area of 1920 by 1080 at 0,0, a 400 by 300 window wanted at 3000,100 goes to
    // 1520,100: the left is pulled back to 1920 - 400 and the top already fits.
    const kivRect kept = ScreenWorkAreas::KeepOnScreen(wanted, ScreenWorkAreas::Current());
    window.SetPositionAndSize(kept.left, kept.top, kept.width(), kept.height());
}
}
