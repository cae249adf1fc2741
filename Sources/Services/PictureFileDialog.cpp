/*
 * Asks the user for a picture through GTK's native file chooser. Choose sets up the filters and
 * the starting place, blocks until the dialog is answered, and writes the chosen path only when a
 * file was accepted.
 */
#include "Services/PictureFileDialog.h"

#include "kivPath.h"

#include <gtk/gtk.h>

namespace VokeriApplication
{
namespace
{
// The formats the framework's bitmaps read, shown first; every file on request.
void AddFilters(GtkFileChooser* chooser)
{
    GtkFileFilter* pictures = gtk_file_filter_new();
    gtk_file_filter_set_name(pictures, "Pictures (PNG, JPEG, GIF, BMP)");
    for (const char* type : {"image/png", "image/jpeg", "image/gif", "image/bmp"})
        gtk_file_filter_add_mime_type(pictures, type);
    // The chooser takes over the filter's floating reference, so nothing is released here.
    gtk_file_chooser_add_filter(chooser, pictures);
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, "All files");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(chooser, all);
}
}

bool PictureFileDialog::Choose(void* parentWindow, const kivPath& start, kivPath& chosen)
{
    // An object that is no GtkWindow is ignored, and the dialog then opens without a parent.
    GtkWindow* parent = parentWindow && GTK_IS_WINDOW(parentWindow) ? GTK_WINDOW(parentWindow) : nullptr;
    GtkFileChooserNative* dialog =
        gtk_file_chooser_native_new("Choose a picture", parent, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    AddFilters(chooser);
    if (start.IsAbsolute())
    {
        // Set even when the file itself is gone, so the dialog still opens in its folder.
        gtk_file_chooser_set_current_folder(chooser, start.GetNoFilename().SystemPath().c_str());
        if (start.Exists())
            gtk_file_chooser_set_filename(chooser, start.SystemPath().c_str());
    }
    bool picked = false;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT)
    {
        // The name is null when the choice has no local path; that counts as nothing picked.
        if (gchar* file = gtk_file_chooser_get_filename(chooser))
        {
            chosen.FromSystemPath(file);
            g_free(file);
            picked = true;
        }
    }
    // GTK keeps no reference of its own to a native dialog, so the one from its creation is
    // dropped here.
    g_object_unref(dialog);
    return picked;
}
}
