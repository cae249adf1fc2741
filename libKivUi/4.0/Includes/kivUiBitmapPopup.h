#pragma once
#include "kivColor.h"
#include "kivPoint.h"
#include "kivUiBitmapSubPopup.h"
#include "kivUiPopupMenuList.h"

// A drop-down menu drawn from bitmaps ('iBpu'): holds a tree of item texts ('cont' flat,
// 'cnth' with "head/rest" submenus) and, once its ten images are set, opens a list over
// the window when pressed. While lists are open it holds the mouse: presses and releases
// on a list go to that list, a release away from the lists and from the press point
// closes them, and so does another object taking the mouse. A choice sets the value (the
// item's index within its own list) and the text, and sends the hit. Draws nothing
// itself. Event-loop thread only.
class kivUiBitmapPopup : public kivUiBitmapSubPopup
{
public:
    // The ten images, by the attribute that names each.
    enum Image
    {
        kItem,          // 'iUns': its size is an item's in the list
        kItemHilited,   // 'iSel': its size sizes the list
        kBranch,        // 'iUnS': an item with sub-items
        kBranchHilited, // 'iSlS'
        kTop,           // 'iTop'
        kBottom,        // 'iBot'
        kUp,            // 'iSUp': up arrow, usable
        kUpEnd,         // 'iSUd'
        kDown,          // 'iSDn'
        kDownEnd,       // 'iSDd'
        kImageCount
    };

    kivUiBitmapPopup();

    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value) override;
    void OnUpdate(const kivRect& area) override;
    void OnMouseDown(const kivPoint& point) override;
    void OnUnfocusedMouseUp(const kivPoint& point) override;
    long GetValue() override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiBitmapSubPopup::SetAttribute;
    // Also lets go of the mouse and of the watch on it.
    void PopupListClose() override;
    kivUiBitmapPopup* GetBasePopup() override;
    kivUbo* GetParentToOpenList() override;

    // The choice of an item: value, text, then the hit.
    void Choose(long position, const kivText& itemText);

    kivBitmap* GetImage(Image image) const { return images[image]; }
    bool IsReady() const { return ready; }
    bool IsOpen() const { return watched != nullptr; }
    unsigned long GetFont() const { return font; }
    const kivColor& GetTextColour() const { return textColour; }
    kivUiPopupMenuList& GetTree() { return tree; }

private:
    // Opens the list, takes the mouse and watches who takes it next.
    void Open(const kivPoint& point);
    // Closes the lists without touching the mouse.
    void Dismiss();
    static long ImageOfCode(unsigned long code);

    kivUiPopupMenuList tree;
    unsigned long font;
    kivColor textColour{0, 0, 0, 255};
    kivBitmap* images[kImageCount] = {}; // borrowed from the cache
    bool ready = false;
    long value = 0;
    kivPoint pressPoint;
    kivUbo* watched = nullptr; // the drawable whose 'sFoc' closes the lists; set while open
};
