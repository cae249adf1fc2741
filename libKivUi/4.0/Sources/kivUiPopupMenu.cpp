#include "kivUiPopupMenu.h"

namespace
{
constexpr unsigned long kContent = kivCode("cont");
}

unsigned long kivUiPopupMenu::GetName() const
{
    return kivCode("iPmu");
}

// The base's opening is left out on purpose: items of the layout go with it.
void kivUiPopupMenu::OnOpen()
{
    menu.Clear();
}

void kivUiPopupMenu::OnMouseDown(const kivPoint&)
{
    long chosen = selected;
    Acquire(); // the menu runs the loop: the window may close meanwhile
    if (menu.Open(*this, kivPoint(0, 0), chosen))
    {
        selected = static_cast<int32_t>(chosen);
        OnHit();
    }
    Release();
}

void kivUiPopupMenu::SetValue(long value)
{
    selected = static_cast<int32_t>(value);
}

long kivUiPopupMenu::GetValue()
{
    return selected;
}

bool kivUiPopupMenu::SetAttribute(unsigned long code, const kivText& value)
{
    if (code == kContent)
        SetMenuAsLineSeparated(value);
    return kivUbo::SetAttribute(code, value);
}

void kivUiPopupMenu::SetMenuAsLineSeparated(const kivText& lines)
{
    menu.Clear();
    const long count = lines.LinesCount();
    for (long i = 0; i < count; ++i)
        menu.Add(lines.Line(i));
}
