/*
 * Drives the clipboard service against the GTK clipboard of a test display and looks at each copy
 * from the other side. Pictures and texts are put there with GTK calls and read back through the
 * service, or copied by the service and read back with GTK. The fixture holds one service per test
 * and uses up the change pending from Init, so a change seen later comes from the test's own copy.
 */
#include "kivClipboard.h"

#include "GtkWindowTest.h"

#include "kivBitmap.h"
#include "kivText.h"

#include <gtest/gtest.h>

namespace
{
class kivClipboardTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        ASSERT_TRUE(service.Init());
        system = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        kivBitmap none;
        service.GetBitmap(none); // takes in what the clipboard held at Init
    }
    void TearDown() override { service.Exit(); }

    // What another program's copy would do; waits until the service saw the change.
    template <typename Copy>
    void CopyAndWait(Copy copy)
    {
        copy();
        ASSERT_TRUE(windowtest::RunUntil([&] { return service.HasChanged(); }));
    }

    kivClipboard service;
    GtkClipboard* system = nullptr;
};

// A 3 x 2 picture of six different opaque colours, as RGB bytes row by row.
constexpr guchar kPixels[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                     {{10, 20, 30}, {200, 100, 50}, {255, 255, 255}}};

// The caller owns the returned reference and has to unref it.
GdkPixbuf* NewPicture()
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            // Rows are stepped by the rowstride because GdkPixbuf pads them: three RGB pixels take
            // 9 bytes, but the next row starts at a multiple of 4.
            guchar* pixel = gdk_pixbuf_get_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) + x * 3;
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = kPixels[y][x][channel];
        }
    return picture;
}

TEST_F(kivClipboardTest, APictureCopiedByGtkComesBackOnceAsABitmapWithItsPixels)
{
    GdkPixbuf* picture = NewPicture();
    CopyAndWait([&] { gtk_clipboard_set_image(system, picture); });
    g_object_unref(picture);

    kivBitmap bitmap;
    ASSERT_TRUE(service.GetBitmap(bitmap));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            kivColor colour;
            bitmap.GetPixel(x, y, &colour);
            EXPECT_EQ(colour.red, kPixels[y][x][0]);
            EXPECT_EQ(colour.green, kPixels[y][x][1]);
            EXPECT_EQ(colour.blue, kPixels[y][x][2]);
        }
    EXPECT_EQ(bitmap.GetSize().h, 3);
    EXPECT_EQ(bitmap.GetSize().v, 2);
    EXPECT_FALSE(service.GetBitmap(bitmap)) << "unchanged since the last look";
}

TEST_F(kivClipboardTest, TextOnTheClipboardGivesNoBitmapAndTheBitmapStaysAsItWas)
{
    CopyAndWait([&] { gtk_clipboard_set_text(system, "words", -1); });
    kivBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, false));
    // The refused text still uses up the change, which is why HasChanged is false right after. The
    // 4 x 4 size set beforehand would show an overwritten bitmap.
    EXPECT_FALSE(service.GetBitmap(bitmap));
    EXPECT_FALSE(service.HasChanged());
    EXPECT_EQ(bitmap.GetSize().h, 4);
}

TEST_F(kivClipboardTest, CopiedTextReachesTheSystemClipboardAndPastingTextDoesNothing)
{
    kivText copied("caf\xC3\xA9 au lait");
    ASSERT_TRUE(service.CopyText(copied));
    gchar* onClipboard = gtk_clipboard_wait_for_text(system);
    ASSERT_NE(onClipboard, nullptr);
    EXPECT_STREQ(onClipboard, "caf\xC3\xA9 au lait");
    g_free(onClipboard);

    // 0xEF followed by 'v' is no valid UTF-8 sequence, so these bytes can only be read as Latin-1;
    // U+00EF then becomes C3 AF.
    kivText latin1("na\xEFve");
    ASSERT_TRUE(service.CopyText(latin1));
    onClipboard = gtk_clipboard_wait_for_text(system);
    EXPECT_STREQ(onClipboard, "na\xC3\xAFve") << "Latin-1 arrives as UTF-8";
    g_free(onClipboard);

    // The clipboard holds text at this point, so the refusal does not come from an empty
    // clipboard.
    kivText kept("kept");
    EXPECT_FALSE(service.PasteText(kept));
    EXPECT_STREQ(kept.c_text(), "kept");
}
}
