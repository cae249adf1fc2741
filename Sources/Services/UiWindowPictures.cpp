/*
 * Turns a picked or dropped picture file into the face of an image item and, on request, into a
 * copy on disk. Browse and Drop only settle which file is used and where it goes, then hand over
 * to Load. Load fits the picture, writes the copy and only then shows it, so a failure at an
 * earlier step leaves the old face in place. The shown bitmaps sit in one static map keyed by item
 * pointer, used without a lock.
 */
#include "Services/UiWindowPictures.h"

#include "Services/ExtendedBitmap.h"
#include "Services/PictureFileDialog.h"
#include "kivPath.h"
#include "kivUbo.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kNormalFace = kivCode("irOf");
constexpr int kNameAttempts = 100;

// The bitmap each item shows from a load, owned here for the item: the item only
// borrows its faces.
std::map<kivUbo*, std::unique_ptr<ExtendedBitmap>>& ShownBitmaps()
{
    static std::map<kivUbo*, std::unique_ptr<ExtendedBitmap>> shown;
    return shown;
}

std::unique_ptr<ExtendedBitmap> FittedPicture(const kivPath& source, const kivPoint& size)
{
    kivBitmap decoded;
    if (!decoded.Load(&source, nullptr))
        return nullptr;
    auto picture = std::make_unique<ExtendedBitmap>();
    if (!picture->CreateBitmap(size.h, size.v, false))
        return nullptr;
    // The fill has to precede the copy: it is the background that shows through, and done
    // afterwards it would cover the picture.
    picture->DrawFill(kivColor(0, 0, 0, 255), nullptr);
    picture->CopyArea(&decoded, nullptr, nullptr);
    return picture;
}

uint32_t RandomNumber()
{
    uint32_t number = 0;
    // Repeats only when a signal interrupted the call. On another failure the number stays 0,
    // which still serves, since the exclusive create in NewCopyName decides whether a name is
    // free.
    while (getrandom(&number, sizeof number, 0) != static_cast<ssize_t>(sizeof number) && errno == EINTR)
        ;
    return number;
}

std::string AsFolder(const kivPath& folder)
{
    std::string path = folder.SystemPath();
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// Creates an empty new file "tmp_<time>_<random>.jpg" in the folder, never over one that
// exists; "" (with a line saying why) when none could be made.
std::string NewCopyName(const std::string& folder)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        // The name takes 25 characters (4 + 8 + 1 + 8 + 4) and its terminator, so 32 bytes hold
        // it.
        char name[32];
        std::snprintf(name, sizeof name, "tmp_%08X_%08X.jpg", static_cast<unsigned>(std::time(nullptr)),
                      static_cast<unsigned>(RandomNumber()));
        const std::string path = folder + name;
        // O_EXCL makes the test and the creation one step, so another process cannot take the name
        // in between. The empty file then reserves it until the picture is saved.
        const int made = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (made >= 0)
        {
            close(made);
            return path;
        }
        // Only a taken name is worth another random number; an error such as a missing folder
        // would come back on each attempt.
        if (errno != EEXIST)
            break;
    }
    std::printf("cannot make a file for the picture's copy in '%s': %s\n", folder.c_str(), std::strerror(errno));
    return "";
}

// Writes the copy over the file `current` names, or as a new file in the folder.
bool WriteCopy(ExtendedBitmap& picture, const kivPath* folder, kivPath& current)
{
    // With a copy already named, the folder is not looked at and may be null.
    if (!current.IsEmpty())
        return picture.Save(current);
    if (!folder)
    {
        std::printf("cannot keep the picture's copy: no folder given\n");
        return false;
    }
    return UiWindowPictures::SaveNewCopy(picture, *folder, current);
}

void Show(std::unique_ptr<ExtendedBitmap> picture, kivUbo& item)
{
    // The item gets its new face before the map assignment below frees the old bitmap; in the
    // other order it would for a moment point at freed memory.
    item.SetAttributeImage(kNormalFace, picture.get());
    item.Invalidate();
    ShownBitmaps()[&item] = std::move(picture);
}

void* NativeWindowOf(kivUbo* item)
{
    for (kivUbo* level = item; level; level = level->GetParent())
        if (void* window = level->GetNativeWindowRef())
            return window;
    return nullptr;
}
}

bool UiWindowPictures::Load(const kivPath& source, const kivPath* folder, kivPath* current, kivUbo* item)
{
    if (!item)
        return false;
    std::unique_ptr<ExtendedBitmap> picture = FittedPicture(source, item->GetSize());
    if (!picture)
        return false;
    if (current && !WriteCopy(*picture, folder, *current))
        return false;
    Show(std::move(picture), *item);
    return true;
}

bool UiWindowPictures::SaveNewCopy(ExtendedBitmap& picture, const kivPath& folder, kivPath& copy)
{
    const std::string made = NewCopyName(AsFolder(folder));
    if (made.empty())
        return false;
    kivPath written;
    written.FromSystemPath(made.c_str());
    if (!picture.Save(written))
    {
        // Removes the empty file that NewCopyName made to reserve the name.
        unlink(made.c_str());
        return false;
    }
    copy = written;
    return true;
}

bool UiWindowPictures::Drop(const kivPath& dropped, const kivPoint& point, const kivPath* folder, kivPath* current,
                            kivUbo* item)
{
    // The tests run left to right, so a null item or a miss ends here before anything is decoded
    // or written.
    return item && item->GetGloBounds().contains(point) && Load(dropped, folder, current, item);
}

kivPath UiWindowPictures::BrowseStart(const kivPath* current)
{
    if (!current || current->IsEmpty())
        return kivPath("*.jpg");
    kivPath start(*current);
    start.ReplaceExtension("jpg");
    return start;
}

bool UiWindowPictures::Browse(const kivPath* folder, kivPath* current, kivUbo* item)
{
    kivPath chosen;
    return PictureFileDialog::Choose(NativeWindowOf(item), BrowseStart(current), chosen) &&
           Load(chosen, folder, current, item);
}
}
