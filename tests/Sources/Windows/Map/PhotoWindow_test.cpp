/*
 * Drops picture files on the photo window and checks what its pane shows and counts, which copies
 * land in the engine's temporary folder and which of them are posted to the channel. The fixture
 * switches the picture service on and creates that folder before it opens the window. Dropped
 * files enter through the window's OnDropDocument, while a photo received from the channel goes
 * straight to the pane's AddDocumentFromPath. Results are read back from the pane's items, the
 * folder and the engine's recorded calls.
 */
#include "Windows/Map/PhotoWindow.h"

#include "Windows/Map/PhotoWindowPane.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowFixture.h"
#include "kivPath.h"

#include <gtest/gtest.h>

#include <regex>

using namespace windowtest;
using VokeriApplication::PhotoWindow;
using VokeriApplication::PhotoWindowPane;
using VokeriApplication::UserDialogWindow;

namespace
{
// Red is in the highest byte and alpha in the lowest, so both colours are fully opaque.
constexpr bitmaptest::Rgba kRed = 0xFF0000FF;
constexpr bitmaptest::Rgba kBlue = 0x0000FFFF;

// A picture whose pixels inside the kept part are red and the others blue.
std::string TwoColours(int width, int height, int keptWidth, int keptHeight)
{
    std::vector<bitmaptest::Rgba> pixels;
    // Pixels are stored row by row and the kept part starts at 0,0. Blue in the shown picture
    // therefore means that the crop took the wrong area.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(x < keptWidth && y < keptHeight ? kRed : kBlue);
    return bitmaptest::Encode(width, height, pixels, "png");
}

class PhotoWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<PhotoWindow>("phot");
        // Needed for the dialog that refuses a drop when the service is off.
        app.Register<UserDialogWindow>("usdl");
        WindowFixture::SetUp();
        engine().enabledServices = {1};
        engine().temporaryFolder = folder / "temporary";
        // Saving a copy needs an existing folder; a test below points to a missing one to make
        // saving fail.
        std::filesystem::create_directories(engine().temporaryFolder);
        window = Open<PhotoWindow>("phot");
        ASSERT_NE(window, nullptr);
        pane = dynamic_cast<PhotoWindowPane*>(window->GetItemNamed(kivCode("pane")));
        ASSERT_NE(pane, nullptr);
    }

    kivPath Picture(const std::string& name, const std::string& bytes)
    {
        // The bytes are written as given, whatever the name's extension says, so a file can pose
        // as a picture.
        const std::string file = folder / name;
        TempFolder::WriteFile(file, bytes);
        kivPath path;
        path.FromSystemPath(file.c_str());
        return path;
    }
    void Drop(kivPath path)
    {
        kivPoint point;
        window->OnDropDocument(path, point);
    }
    std::string Counter() { return Text(pane->GetItemNamed(kivCode("cntr"))); }
    // The pointer itself serves as the photo's identity: the paging test compares it to tell one
    // photo from another.
    kivBitmap* Shown() { return pane->GetItemNamed(kivCode("phim"))->GetAttributeImage(kivCode("irOf")); }
    std::vector<std::string> Copies()
    {
        std::vector<std::string> names;
        // The directory's order is unspecified, so the tests count these names or search them and
        // do not rely on positions.
        for (const auto& entry : std::filesystem::directory_iterator(engine().temporaryFolder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    Headless<PhotoWindow>* window = nullptr;
    PhotoWindowPane* pane = nullptr;
};
}

TEST_F(PhotoWindowTest, ADroppedPhotoIsCroppedToTheViewersShapeAndScaledToItsSize)
{
    const struct
    {
        // The kept sizes are worked out by hand for a 400 by 200 viewer, which is twice as wide as
        // high. At height 600 that keeps 1200 of 1600 columns; at width 600 it keeps 300 of 1600
        // rows.
        int width, height, keptWidth, keptHeight;
    } cases[] = {{1600, 600, 1200, 600}, {600, 1600, 600, 300}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Drop(Picture("photo.png", TwoColours(c.width, c.height, c.keptWidth, c.keptHeight)));
        kivBitmap* shown = Shown();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetSize().h, 400);
        EXPECT_EQ(shown->GetSize().v, 200);
        // The points reach close to the far edges. In the first case one shown pixel covers three
        // of the source, so x 397 comes from about column 1191, just short of the blue at 1200.
        // The loose colour limits allow for small changes from scaling.
        for (long x : {0L, 200L, 397L})
            for (long y : {0L, 100L, 197L})
            {
                const kivColor colour = bitmaptest::ColourAt(*shown, x, y);
                EXPECT_GT(colour.red, 200) << x << "," << y;
                EXPECT_LT(colour.blue, 60) << x << "," << y;
            }
    }
}

TEST_F(PhotoWindowTest, DroppedPhotosArePostedAsCopiesAndPagedThrough)
{
    EXPECT_EQ(Counter(), "0");
    for (int i = 0; i < 3; ++i)
        Drop(Picture("photo" + std::to_string(i) + ".png", bitmaptest::Solid(8, 4, kRed)));
    EXPECT_EQ(Counter(), "3 / 3");
    const std::vector<std::string> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    ASSERT_EQ(engine().Count("PostChannelPhoto"), 3);
    for (const std::string& call : engine().calls)
    {
        // The dropped PNG files are posted under new names ending in .jpg. The group catches the
        // name without its folder, as Copies lists it.
        const std::regex posted("PostChannelPhoto\\(" + engine().temporaryFolder +
                                "/(tmp_[0-9A-F]{8}_[0-9A-F]{8}\\.jpg)\\)");
        std::smatch name;
        // The whole call must match, so any other recorded call fails the test too.
        ASSERT_TRUE(std::regex_match(call, name, posted)) << call;
        EXPECT_NE(std::find(copies.begin(), copies.end(), name[1].str()), copies.end()) << call;
    }
    kivBitmap* last = Shown();
    // Paging stops at the ends and does not wrap: from 3 two steps back reach 1 and a third stays
    // there, then two steps on reach 3 and another stays.
    pane->OnHitName(kivCode("prev"));
    pane->OnHitName(kivCode("prev"));
    EXPECT_EQ(Counter(), "1 / 3");
    EXPECT_NE(Shown(), last);
    pane->OnHitName(kivCode("prev"));
    EXPECT_EQ(Counter(), "1 / 3");
    pane->OnHitName(kivCode("next"));
    pane->OnHitName(kivCode("next"));
    pane->OnHitName(kivCode("next"));
    EXPECT_EQ(Counter(), "3 / 3");
    // The same bitmap object must come back, so paging keeps the loaded photos and does not build
    // them again.
    EXPECT_EQ(Shown(), last);
}

TEST_F(PhotoWindowTest, APhotoFromTheChannelIsShownButNeitherSavedNorPosted)
{
    kivPath received = Picture("received.png", bitmaptest::Solid(8, 4, kBlue));
    pane->AddDocumentFromPath(received, nullptr);
    EXPECT_EQ(Counter(), "1 / 1");
    EXPECT_NE(Shown(), nullptr);
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(engine().calls.empty());
}

TEST_F(PhotoWindowTest, AFileThatIsNoPictureAddsAndPostsNothing)
{
    Drop(Picture("first.png", bitmaptest::Solid(8, 4, kRed)));
    // Forgets the first photo's post, so an empty call list speaks for the second drop alone. The
    // first photo's copy stays in the folder, hence the count of 1 below.
    engine().Clear();
    Drop(Picture("notes.png", "not a picture"));
    EXPECT_EQ(Counter(), "1 / 1");
    EXPECT_TRUE(engine().calls.empty());
    EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(PhotoWindowTest, APhotoThatCouldNotBeSavedIsShownButNotPosted)
{
    // This folder is never created, so no copy can be written. The post depends on that copy, but
    // showing the photo does not.
    engine().temporaryFolder = folder / "missing";
    Drop(Picture("photo.png", bitmaptest::Solid(8, 4, kRed)));
    EXPECT_EQ(Counter(), "1 / 1");
    EXPECT_EQ(engine().Count("PostChannelPhoto"), 0);
}

TEST_F(PhotoWindowTest, WithThePictureServiceOffADropIsRefusedWithTheContact)
{
    // The window was opened with the service on, so the refusal shows that the service is checked
    // at the drop.
    engine().enabledServices.clear();
    engine().settings[PhotoWindowPane::kContactSetting] = "help@example.org";
    Drop(Picture("photo.png", bitmaptest::Solid(8, 4, kRed)));
    EXPECT_EQ(Counter(), "0");
    EXPECT_TRUE(engine().calls.empty());
    auto* dialog = app.Manager()->FindWindowNamed(kivCode("usdl"));
    ASSERT_NE(dialog, nullptr);
    // The message and the contact from the settings are separated by a carriage return.
    EXPECT_EQ(Text(dialog->GetItemNamed(kivCode("info"))), "*PHOTO_SERVICE_OFF\rhelp@example.org");
    EXPECT_EQ(Text(dialog->GetItemNamed(kivCode("but0"))), "Ok");
}
