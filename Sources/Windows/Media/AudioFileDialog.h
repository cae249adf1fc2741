#pragma once

class kivPath;

namespace VokeriApplication
{
// GTK's native file chooser for the sound windows, run modally over the parent (a
// GtkWindow, or null). Main thread only.
class AudioFileDialog
{
public:
    // The file to play: starts at the path's file when it exists, else in its folder
    // when the path names one. True, with the path set to the file, when one was chosen.
    static bool ChooseToOpen(void* parentWindow, kivPath& path);
    // Where to record: proposes the path's file name in its folder (the current folder
    // for a bare name). True, with the path set to the file, when the user saved.
    static bool ChooseToSave(void* parentWindow, kivPath& path);
};
}
