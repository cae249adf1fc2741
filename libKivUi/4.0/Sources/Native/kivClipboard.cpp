/*
 * Puts text on the GTK clipboard and loads bitmaps from PNG data found there. Init connects a
 * handler that counts changes of clipboard owner, and GetBitmap records the count it has dealt
 * with. Disconnect clears the clipboard pointer, after which CopyText and GetBitmap just return
 * false.
 */
#include "kivClipboard.h"

#include "kivBitmap.h"
#include "kivFileDump.h"
#include "kivText.h"
#include "kivUtf8.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace
{
bool OffersPng(GtkClipboard* clipboard, GdkAtom png)
{
    GdkAtom* targets = nullptr;
    gint count = 0;
    if (!gtk_clipboard_wait_for_targets(clipboard, &targets, &count))
        return false;
    bool found = false;
    for (gint i = 0; i < count && !found; ++i)
        found = targets[i] == png;
    // Only the array was allocated for the caller; atoms are not freed.
    g_free(targets);
    return found;
}
}

kivClipboard::~kivClipboard()
{
    Disconnect();
}

bool kivClipboard::Init()
{
    kivApplicationObject::Init();
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
    {
        std::printf("Clipboard not opened: no display\n");
        return false;
    }
    clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    ownerChangeHandler = g_signal_connect(clipboard, "owner-change", G_CALLBACK(OnOwnerChange), this);
    return true;
}

void kivClipboard::Exit()
{
    Disconnect();
    kivApplicationObject::Exit();
}

void kivClipboard::Disconnect()
{
    // The handler holds a pointer to this object, so it must go first. Clearing the pointer lets
    // Exit and the destructor both call this.
    if (clipboard)
        g_signal_handler_disconnect(clipboard, ownerChangeHandler);
    clipboard = nullptr;
    ownerChangeHandler = 0;
}

void kivClipboard::OnOwnerChange(GtkClipboard*, void*, void* service)
{
    ++static_cast<kivClipboard*>(service)->changes;
}

bool kivClipboard::CopyText(kivText& text)
{
    if (!clipboard)
        return false;
    gchar* utf8 = kivTextAsUtf8(text.c_text());
    if (!utf8)
        return false;
    gtk_clipboard_set_text(clipboard, utf8, -1);
    g_free(utf8);
    return true;
}

bool kivClipboard::PasteText(kivText&)
{
    return false;
}

bool kivClipboard::GetBitmap(kivBitmap& bitmap)
{
    if (!clipboard || !HasChanged())
        return false;
    // Noted before the waiting calls below, which run the main loop: an owner change arriving
    // meanwhile raises changes above changesSeen.
    changesSeen = changes;
    const GdkAtom png = gdk_atom_intern_static_string("image/png");
    if (!OffersPng(clipboard, png))
        return false;
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(clipboard, png);
    if (!data)
        return false;
    gint length = 0;
    const guchar* bytes = gtk_selection_data_get_data_with_length(data, &length);
    bool loaded = false;
    if (bytes && length > 0)
    {
        kivFileDump dump;
        dump.SetData(const_cast<guchar*>(bytes), static_cast<unsigned long>(length), false);
        loaded = bitmap.Load(&dump, nullptr);
    }
    // The bytes belong to data, so it is freed only after Load has finished.
    gtk_selection_data_free(data);
    return loaded;
}
