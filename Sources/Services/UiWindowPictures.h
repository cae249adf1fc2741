#pragma once

class kivPath;
class kivPoint;
class kivUbo;

namespace VokeriApplication
{
class ExtendedBitmap;

// Pictures the user picks for an image item (a user's or channel's icon, plates, a
// photo), by the file dialog or by dropping a file on the item: the picture is fitted to
// the item, shown as its normal face ('irOf'), and optionally kept as a JPEG copy that
// the window then uploads. The item only borrows its faces: the bitmap a load shows is
// kept here for that item and freed by the next load on it, so memory does not grow with
// each pick. Main thread only.
class UiWindowPictures
{
public:
    // Decodes the source and shows it stretched to the item's whole size (aspect not
    // kept, black where the picture is transparent). With `current`, the picture is also
    // written as a JPEG: over the file `current` names, or, when it is empty, as a new
    // file "tmp_<time>_<random>.jpg" (eight hexadecimal digits each) in the folder, which
    // `current` then names. A copy replaces its old file only once it is written whole,
    // and a new name never lands on an existing file. False, with item and `current` as
    // they were, when the source cannot be decoded or the copy cannot be written.
    static bool Load(const kivPath& source, const kivPath* folder, kivPath* current, kivUbo* item);
    // Load, when the point (in the window's coordinates) lies on the item, edges
    // included; a drop elsewhere is ignored (false).
    static bool Drop(const kivPath& dropped, const kivPoint& point, const kivPath* folder, kivPath* current,
                     kivUbo* item);
    // The file dialog, starting from the current copy's name with the extension "jpg" (or
    // from "*.jpg"); Load of the chosen file. False when the user cancelled.
    static bool Browse(const kivPath* folder, kivPath* current, kivUbo* item);

    // Writes the picture as a new file "tmp_<time>_<random>.jpg" in the folder, which
    // `copy` then names; false, with `copy` as it was and no file left, when it cannot.
    static bool SaveNewCopy(ExtendedBitmap& picture, const kivPath& folder, kivPath& copy);

    // Where Browse starts.
    static kivPath BrowseStart(const kivPath* current);
};
}
