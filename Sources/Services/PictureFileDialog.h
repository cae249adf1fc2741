#pragma once

class kivPath;

namespace VokeriApplication
{
// The desktop's file-open dialog for a picture, run modally. Main thread only.
class PictureFileDialog
{
public:
    // Starts in the start path's folder with that file chosen when it exists, or, for a
    // start path that names no folder ("*.jpg"), in the current folder; JPEG pictures are listed first,
    // every picture format on request. The window (a GtkWindow, may be null) is the
    // dialog's parent. True, with the chosen file, when the user picked one.
    static bool Choose(void* parentWindow, const kivPath& start, kivPath& chosen);
};
}
