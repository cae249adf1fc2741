#include "UiWindowPositionAndSize.h"

#include "UiWindowPosition.h"
#include "kivWindow.h"

namespace VokeriApplication
{
void UiWindowPositionAndSize::Save(const char* key, kivWindow* window)
{
    const kivPoint at = window->GetPosition();
    const kivPoint size = window->GetSize();
    kivText text;
    text.SetStdFormat("%ld,%ld,%ld,%ld", static_cast<long>(at.h), static_cast<long>(at.v),
                      static_cast<long>(at.h + size.h), static_cast<long>(at.v + size.v));
    UiWindowPosition::Write(key, *window, text);
}

bool UiWindowPositionAndSize::Load(const char* key, kivWindow* window)
{
    kivText stored;
    if (!UiWindowPosition::Read(key, *window, stored))
        return false;
    const long left = UiWindowPosition::Field(stored, 0);
    const long top = UiWindowPosition::Field(stored, 1);
    const long width = UiWindowPosition::Field(stored, 2) - left;
    const long height = UiWindowPosition::Field(stored, 3) - top;
    if (width < kSmallestSide || height < kSmallestSide)
        return false;
    UiWindowPosition::Place(*window, left, top, width, height);
    window->OnSizeChanged();
    return true;
}
}
