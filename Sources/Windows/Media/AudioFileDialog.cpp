/*
 * Builds a GTK file chooser for opening or saving, points it at the caller's path and hands it to
 * Run, which shows it and gives the dialog up.
 */
#include "Windows/Media/AudioFileDialog.h"

#include "kivPath.h"

#include <gtk/gtk.h>

namespace VokeriApplication
{
namespace
{
GtkWindow* ParentOf(void* window)
{
    // Anything that is not a GtkWindow gives a dialog without a parent.
    return window && GTK_IS_WINDOW(window) ? GTK_WINDOW(window) : nullptr;
}

void StartInFolderOf(GtkFileChooser* chooser, const kivPath& path)
{
    // A bare name has no folder to start in, so the chooser keeps its own.
    if (path.IsAbsolute())
        gtk_file_chooser_set_current_folder(chooser, path.GetNoFilename().SystemPath().c_str());
}

// Blocks until the user answers. Takes over the caller's reference to the dialog, which must not
// be used afterwards; `path` changes only when a file was chosen.
bool Run(GtkFileChooserNative* dialog, kivPath& path)
{
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    bool chosen = false;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT)
    {
        // Null when the choice has no local file name, which counts as nothing chosen; otherwise
        // the string is ours to free.
        if (gchar* file = gtk_file_chooser_get_filename(chooser))
        {
            path.FromSystemPath(file);
            g_free(file);
            chosen = true;
        }
    }
    g_object_unref(dialog);
    return chosen;
}
}

bool AudioFileDialog::ChooseToOpen(void* parentWindow, kivPath& path)
{
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new("Choose a sound file", ParentOf(parentWindow),
                                                               GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    StartInFolderOf(chooser, path);
    if (path.IsAbsolute() && path.Exists())
        gtk_file_chooser_set_filename(chooser, path.SystemPath().c_str());
    return Run(dialog, path);
}

bool AudioFileDialog::ChooseToSave(void* parentWindow, kivPath& path)
{
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new("Record to", ParentOf(parentWindow),
                                                               GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    StartInFolderOf(chooser, path);
    // Sets only the proposed name, so the file need not exist yet.
    gtk_file_chooser_set_current_name(chooser, path.GetFileName().c_text());
    return Run(dialog, path);
}
}
