#pragma once
#include "kivUbo.h"
#include "kivUiSystemPopupHelper.h"

#include <cstdint>

// An invisible object that pops up a native menu of text lines at its top-left corner
// when clicked, and keeps the index of the line chosen (-1 until one is). It draws
// nothing: a layout lays it over what the user sees as the button. Opening it empties
// the menu, so a window fills it after opening. UI thread only.
class kivUiPopupMenu : public kivUbo
{
public:
    unsigned long GetName() const override;
    void OnOpen() override;
    void OnMouseDown(const kivPoint& point) override;
    // Only what is preselected next time: no hit.
    void SetValue(long value) override;
    long GetValue() override;
    // 'cont': one menu item per line.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUbo::SetAttribute;

    virtual void SetMenuAsLineSeparated(const kivText& lines);

private:
    kivUiSystemPopupHelper menu;
    int32_t selected = -1;
};
