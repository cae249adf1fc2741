#include "UiWindowPosition.h"

#include "ClientEngineProvider.h"
#include "IClient.h"
#include "ScreenWorkAreas.h"
#include "kivKeyboard.h"
#include "kivWindow.h"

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
    const kivPoint size = window->GetSize();
    Place(*window, Field(stored, 0), Field(stored, 1), size.h, size.v);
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
    return stored.Item(n, ',').ToLong();
}

bool UiWindowPosition::Read(const char* key, kivWindow& window, kivText& out)
{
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

void UiWindowPosition::Place(kivWindow& window, long x, long y, long w, long h)
{
    const kivRect wanted(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + w),
                         static_cast<int32_t>(y + h));
    const kivRect kept = ScreenWorkAreas::KeepOnScreen(wanted, ScreenWorkAreas::Current());
    window.SetPositionAndSize(kept.left, kept.top, kept.width(), kept.height());
}
}
