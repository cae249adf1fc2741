#pragma once
#include "kivApplicationObject.h"

class kivBitmap;
class kivText;
typedef struct _GtkClipboard GtkClipboard;

// The application's clipboard service ('Appl','Clip') over GTK's CLIPBOARD selection:
// it takes PNG pictures from the clipboard into bitmaps and puts texts on it (a message
// copied from a window). Text fields paste through their own edit commands, so pasting
// text does nothing here. UI thread only; Init needs an open GDK display.
class kivClipboard : public kivApplicationObject
{
public:
    ~kivClipboard() override;

    // False without a display.
    bool Init() override;
    void Exit() override;

    // Puts the text on the clipboard (UTF-8, or Latin-1 taken as such); false without a
    // display or for a text that cannot be read.
    virtual bool CopyText(kivText& text);
    // False; the text is left alone.
    virtual bool PasteText(kivText& text);
    // Loads the clipboard's PNG picture into the bitmap. False, and the bitmap as it was,
    // when the clipboard has not changed since the previous call (what it held at Init
    // counts as a change), holds no PNG picture, or the picture does not decode.
    virtual bool GetBitmap(kivBitmap& bitmap);
    // Whether the clipboard changed since the previous GetBitmap.
    bool HasChanged() const { return changes != changesSeen; }

private:
    void Disconnect();
    static void OnOwnerChange(GtkClipboard* clipboard, void* event, void* service);

    GtkClipboard* clipboard = nullptr; // GTK's, never freed
    unsigned long ownerChangeHandler = 0;
    unsigned long changes = 1; // owner changes reported by GTK, and the contents at Init
    unsigned long changesSeen = 0;
};
