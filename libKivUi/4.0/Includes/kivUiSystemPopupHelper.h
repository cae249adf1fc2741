#pragma once
#include "kivApplicationObject.h"
#include "kivPoint.h"
#include "kivText.h"

#include <memory>

class kivUbo;
class kivUiNativeMenu;

// A flat native menu of text items that any widget can pop up at one of its points.
// The native menu is made on first use, so that objects holding a helper can be made
// before GTK starts. UI thread only.
class kivUiSystemPopupHelper : public kivApplicationObject
{
public:
    kivUiSystemPopupHelper();
    ~kivUiSystemPopupHelper() override;

    void Clear();
    void Add(const kivText& text);
    long Count() const;
    // Pops the menu up at the point of the widget (in its coordinates) with item
    // selected (from 0) preselected, none when selected is negative or past the items.
    // True with selected = the chosen item; false, and selected unchanged, when nothing
    // was chosen or the widget is in no shown window.
    bool Open(kivUbo& widget, const kivPoint& point, long& selected);

private:
    kivUiNativeMenu& Menu();

    std::unique_ptr<kivUiNativeMenu> menu;
};
