/*
 * Checks the service that loads a picture into a window item, squeezes it to the item's bounds and
 * keeps a JPEG copy in a folder. Loading, dropping and browsing are tested in turn, and each is
 * judged by the bitmap the item shows, the files in the copies folder and the path held as the
 * current name. The dialog tests answer a real GTK file chooser from a timer that runs while the
 * browse call waits.
 */
#include "Services/UiWindowPictures.h"

#include "GtkWindowTest.h"
#include "Services/PictureFiles.h"
#include "TempFolder.h"
#include "kivBitmap.h"
#include "kivPath.h"
#include "kivUiBitmapImage.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <regex>
#include <string>
#include <vector>

using VokeriApplication::UiWindowPictures;

namespace
{
constexpr unsigned long kNormalFace = kivCode("irOf");

// Names starting with a dot are skipped, which also drops the "." and ".." entries. A folder that
// cannot be opened gives an empty list.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* listing = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(listing))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(listing);
    }
    return names;
}

// Stays all zero when the file cannot be read, so a missing or broken copy fails the size checks.
struct Jpeg
{
    int width = 0, height = 0;
    guchar red = 0, blue = 0; // of the middle pixel
};

Jpeg ReadJpeg(const std::string& path)
{
    Jpeg jpeg;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (!picture)
        return jpeg;
    jpeg.width = gdk_pixbuf_get_width(picture);
    jpeg.height = gdk_pixbuf_get_height(picture);
    // Rows may be padded, so the row offset uses the stride and not width times channels. For a 64
    // by 64 picture with 3 channels the middle is 32 strides plus 96 bytes in; bytes 0 and 2 of
    // that pixel are red and blue.
    const guchar* middle = gdk_pixbuf_get_pixels(picture) + (jpeg.height / 2) * gdk_pixbuf_get_rowstride(picture) +
                           (jpeg.width / 2) * gdk_pixbuf_get_n_channels(picture);
    jpeg.red = middle[0];
    jpeg.blue = middle[2];
    g_object_unref(picture);
    return jpeg;
}

kivPath PathOf(const std::string& file)
{
    kivPath path;
    path.FromSystemPath(file.c_str());
    return path;
}

class UiWindowPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WritePicture(red, 400, 300, 0xff0000ff);
        WritePicture(blue, 40, 30, 0x0000ffff);
        // The bounds span 74 - 10 = 64 by 84 - 20 = 64, so the 400 by 300 source must lose its
        // proportions to fit.
        item.SetBounds(kivRect(10, 20, 74, 84));
    }
    kivBitmap* Shown() { return item.GetAttributeImage(kNormalFace); }

    TempFolder sources;
    TempFolder copies;
    const std::string red = sources / "red.png";
    const std::string blue = sources / "blue.png";
    const kivPath folder = PathOf(copies.Path());
    kivUiBitmapImage item;
};

TEST_F(UiWindowPicturesTest, APictureIsSqueezedToTheItemAndKeptAsAJpegCopy)
{
    kivPath current;
    ASSERT_TRUE(UiWindowPictures::Load(PathOf(red), &folder, &current, &item));
    ASSERT_NE(nullptr, Shown());
    EXPECT_EQ(64, Shown()->GetSize().h);
    EXPECT_EQ(64, Shown()->GetSize().v);
    const std::vector<std::string> files = FilesIn(copies.Path());
    ASSERT_EQ(1u, files.size());
    // The name has two groups of eight upper-case hex digits that vary, so only its pattern is
    // compared; the next check ties it to the path handed back.
    EXPECT_TRUE(std::regex_match(files[0], std::regex("tmp_[0-9A-F]{8}_[0-9A-F]{8}\\.jpg"))) << files[0];
    EXPECT_EQ(copies / files[0], current.SystemPath());
    const Jpeg jpeg = ReadJpeg(current.SystemPath());
    EXPECT_EQ(64, jpeg.width);
    EXPECT_EQ(64, jpeg.height);
    // JPEG is lossy, so the colours of the copy are tested against a threshold, while the bitmap
    // shown can be compared exactly.
    EXPECT_GT(jpeg.red, 200);
}

TEST_F(UiWindowPicturesTest, TheSecondLoadReplacesTheFirstCopyUnderTheSameName)
{
    kivPath current;
    ASSERT_TRUE(UiWindowPictures::Load(PathOf(red), &folder, &current, &item));
    const std::string first = current.SystemPath();
    kivBitmap* firstShown = Shown();
    // The current path is input as well as output: it already names the first copy, so the second
    // load writes over that file and the folder still holds one.
    ASSERT_TRUE(UiWindowPictures::Load(PathOf(blue), &folder, &current, &item));
    EXPECT_EQ(first, current.SystemPath());
    EXPECT_EQ(1u, FilesIn(copies.Path()).size());
    const Jpeg jpeg = ReadJpeg(first);
    EXPECT_GT(jpeg.blue, 200);
    EXPECT_LT(jpeg.red, 50);
    EXPECT_NE(firstShown, Shown());
    kivColor middle;
    Shown()->GetPixel(32, 32, &middle);
    EXPECT_EQ(255, middle.blue);
    EXPECT_EQ(0, middle.red);
}

TEST_F(UiWindowPicturesTest, WithoutACurrentHolderThePictureIsOnlyShown)
{
    // With no place to hand back a name, no copy is written even though a folder is given.
    ASSERT_TRUE(UiWindowPictures::Load(PathOf(red), &folder, nullptr, &item));
    EXPECT_NE(nullptr, Shown());
    EXPECT_TRUE(FilesIn(copies.Path()).empty());
}

TEST_F(UiWindowPicturesTest, AFailureLeavesTheItemTheNameAndTheCopyAsTheyWere)
{
    kivPath current;
    ASSERT_TRUE(UiWindowPictures::Load(PathOf(red), &folder, &current, &item));
    kivBitmap* before = Shown();
    const std::string name = current.SystemPath();
    const std::string copy = TempFolder::ReadFile(name);

    TempFolder::WriteFile(sources / "broken.png", "no picture at all");
    // The first file exists but does not decode and the second does not exist; both must fail
    // before the item, the name or the old copy is touched.
    EXPECT_FALSE(UiWindowPictures::Load(PathOf(sources / "broken.png"), &folder, &current, &item));
    EXPECT_FALSE(UiWindowPictures::Load(PathOf(sources / "missing.png"), &folder, &current, &item));
    EXPECT_EQ(before, Shown());
    EXPECT_EQ(name, current.SystemPath());
    EXPECT_EQ(copy, TempFolder::ReadFile(name));

    kivPath none;
    // Here the picture itself is readable and only the copy cannot be written. The item must still
    // show the old bitmap, so a load counts only when the copy succeeded too.
    const kivPath gone = PathOf(copies / "no/such/folder");
    EXPECT_FALSE(UiWindowPictures::Load(PathOf(blue), &gone, &none, &item));
    EXPECT_EQ(before, Shown());
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(1u, FilesIn(copies.Path()).size());
}

TEST_F(UiWindowPicturesTest, ADropCountsOnlyOnTheItemEdgesIncluded)
{
    struct DropCase
    {
        kivPoint point;
        bool taken;
    };
    // The first four points lie one unit outside the left, right, top and bottom edges. The
    // corners (10, 20) and (74, 84) are taken, so the right and bottom edges belong to the item.
    const DropCase cases[] = {{{9, 50}, false}, {{75, 50}, false}, {{40, 19}, false}, {{40, 85}, false},
                              {{10, 20}, true}, {{74, 84}, true},  {{40, 50}, true}};
    for (const DropCase& drop : cases)
    {
        // A new item for each point, so a picture taken by an earlier drop cannot pass for this
        // one.
        kivUiBitmapImage target;
        target.SetBounds(kivRect(10, 20, 74, 84));
        EXPECT_EQ(drop.taken, UiWindowPictures::Drop(PathOf(red), drop.point, &folder, nullptr, &target))
            << drop.point.h << "," << drop.point.v;
        EXPECT_EQ(drop.taken, target.GetAttributeImage(kNormalFace) != nullptr);
    }
}

TEST(UiWindowPicturesBrowse, StartsFromTheCurrentNameAsJpegOrFromAnyJpeg)
{
    const kivPath empty;
    // Copies are kept as JPEG, so a current name ending in png is offered with its extension
    // changed to jpg and its folder kept.
    const kivPath png = PathOf("/data/pictures/tmp_1_2.png");
    const kivPath jpg = PathOf("/data/pictures/tmp_1_2.jpg");
    EXPECT_STREQ("*.jpg", UiWindowPictures::BrowseStart(nullptr).c_text());
    EXPECT_STREQ("*.jpg", UiWindowPictures::BrowseStart(&empty).c_text());
    EXPECT_STREQ("/data/pictures/tmp_1_2.jpg", UiWindowPictures::BrowseStart(&png).c_text());
    EXPECT_STREQ("/data/pictures/tmp_1_2.jpg", UiWindowPictures::BrowseStart(&jpg).c_text());
}

// The file dialog on a virtual display, answered by program as a user would: the file is
// named in the open dialog, then accepted once the dialog shows it chosen.
class UiWindowPicturesDialogTest : public windowtest::GtkDisplayTest
{
protected:
    static void SetUpTestSuite()
    {
        // Both variables are set before the base set-up so that GTK finds them from its start. The
        // first keeps the file dialog inside this process, where the timer can find it; the second
        // keeps settings in memory and off the user's stored ones.
        setenv("GTK_USE_PORTAL", "0", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        GtkDisplayTest::SetUpTestSuite();
    }

    // State shared by the timer and the test. It lives on the test's stack, so the timer must be
    // gone before the test returns.
    struct Picker
    {
        std::string file;
        std::string startFolder; // where the dialog opened
        bool named = false;
        bool gaveUp = false; // its source removed itself
        int turns = 0;       // of the loop, 50 ms each
    };
    // 400 turns of 50 ms are about 20 seconds before the test stops waiting.
    static constexpr int kGiveUpTurns = 400;

    // Only a mapped chooser counts, so a dialog still being set up is left alone until a later
    // turn. The list is the caller's to free, but the windows in it are not.
    static GtkFileChooser* OpenDialog()
    {
        GtkFileChooser* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* window = windows; window && !found; window = window->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(window->data) && gtk_widget_get_mapped(GTK_WIDGET(window->data)))
                found = GTK_FILE_CHOOSER(window->data);
        g_list_free(windows);
        return found;
    }

    // Cancels every open dialog so that the browse call returns and the test can fail instead of
    // hanging. The source is removed through the return value, and gaveUp tells the test not to
    // remove it again.
    static gboolean GiveUp(Picker& picker, GtkFileChooser* dialog)
    {
        ADD_FAILURE() << (dialog ? "the dialog did not take the file" : "no dialog showed") << " (start folder '"
                      << picker.startFolder << "')";
        picker.gaveUp = true;
        GList* windows = gtk_window_list_toplevels();
        for (GList* window = windows; window; window = window->next)
            if (GTK_IS_DIALOG(window->data))
                gtk_dialog_response(GTK_DIALOG(window->data), GTK_RESPONSE_CANCEL);
        g_list_free(windows);
        return G_SOURCE_REMOVE;
    }

    // Does one step per turn and then returns to the loop, because the dialog needs the loop to
    // act on each request: note the start folder, name the file, then accept once the dialog
    // reports that file as chosen.
    static gboolean Pick(gpointer data)
    {
        Picker& picker = *static_cast<Picker*>(data);
        GtkFileChooser* dialog = OpenDialog();
        if (++picker.turns > kGiveUpTurns)
            return GiveUp(picker, dialog);
        if (!dialog)
            return G_SOURCE_CONTINUE;
        // The folder must be read before a file is named, since naming one can move the dialog
        // elsewhere. An empty answer is asked for again on the next turn.
        if (picker.startFolder.empty())
        {
            gchar* folder = gtk_file_chooser_get_current_folder(dialog);
            picker.startFolder = folder ? folder : "";
            g_free(folder);
            return G_SOURCE_CONTINUE;
        }
        if (!picker.named)
        {
            gtk_file_chooser_set_filename(dialog, picker.file.c_str());
            picker.named = true;
            return G_SOURCE_CONTINUE;
        }
        // The dialog takes the answer once it has the file in hand; until then, again.
        gchar* chosen = gtk_file_chooser_get_filename(dialog);
        // The source keeps running after the accept; the test removes it once the browse call has
        // returned.
        if (chosen && picker.file == chosen)
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        g_free(chosen);
        return G_SOURCE_CONTINUE;
    }
};

TEST_F(UiWindowPicturesDialogTest, TheDialogStartsAtTheCurrentCopyAndThePickedFileIsLoaded)
{
    TempFolder pictures;
    TempFolder copies;
    WritePicture(pictures / "red.png", 40, 30, 0xff0000ff);
    const kivPath folder = PathOf(copies.Path());
    // Only the folder of this path matters to the dialog, so the old copy need not be a picture.
    kivPath current = PathOf(copies / "tmp_1_2.png");
    TempFolder::WriteFile(current.SystemPath(), "old copy");
    kivUiBitmapImage item;
    item.SetBounds(kivRect(0, 0, 32, 32));

    Picker picker;
    picker.file = pictures / "red.png";
    // Must be started before Browse, which does not return until the dialog is answered.
    const guint source = g_timeout_add(50, Pick, &picker);
    const bool loaded = UiWindowPictures::Browse(&folder, &current, &item);
    // Removing a source id that is already gone makes GLib log a critical message.
    if (!picker.gaveUp)
        g_source_remove(source);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(copies.Path(), picker.startFolder);
    ASSERT_NE(nullptr, item.GetAttributeImage(kNormalFace));
    EXPECT_EQ(32, item.GetAttributeImage(kNormalFace)->GetSize().h);
    // The path is read back after the load, as the name may have changed. The 40 by 30 picture is
    // now 32 wide, so this is the squeezed copy and not the old text.
    EXPECT_EQ(32, ReadJpeg(current.SystemPath()).width);
}
}
