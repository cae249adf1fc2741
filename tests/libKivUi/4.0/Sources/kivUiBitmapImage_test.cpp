/*
 * Image widgets are created in a small view, given images by attribute or by command, and checked
 * through their bounds, their face slots and the pixels the view composes. An attribute names an
 * image in the resource cache, while a command or SetAttributeImage hands over the bitmap itself.
 * The tests tie each code to a slot: irOf is 0, ipOf 1, irOn 2, ipOn 3 and irDi 4. The film widget
 * draws one strip of its image, chosen by its value, instead of the whole face.
 */
#include "kivUiBitmapImage.h"

#include "WidgetTestObjects.h"
#include "kivUiBitmapFilmImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace widgettest;

namespace
{
// Command that selects the face to show; its first parameter is a slot index or an attribute code.
constexpr unsigned long kFace = kivCode("Face");

// Five 4-pixel-high frames, one colour each, stacked top to bottom.
std::string Film()
{
    const bitmaptest::Rgba colours[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF, 0xFFFFFFFF};
    std::vector<bitmaptest::Rgba> pixels;
    // Pixels run row by row, so 8 * 4 equal ones make a full frame. Five frames give 160 pixels,
    // which must match the 8 x 20 passed to Encode.
    for (bitmaptest::Rgba colour : colours)
        pixels.insert(pixels.end(), 8 * 4, colour);
    return bitmaptest::Encode(8, 20, pixels, "png");
}

// Notes the slots that received an image.
class NotingImage : public kivUiBitmapImage
{
public:
    // Replaces the widget's own notification, so the list holds the slots in the order they were
    // announced.
    void OnSetFaceBitmap(short index) override { received.push_back(index); }
    std::vector<short> received;
};

// Images in a view of 40 x 40 at (0, 0) of the surface.
class BitmapImageTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        LoadResources({{"images/red.png", bitmaptest::Solid(10, 10, 0xFF0000FF)},
                       {"images/blue.png", bitmaptest::Solid(10, 10, 0x0000FFFF)},
                       {"images/wide.png", bitmaptest::Solid(16, 6, 0x00FF00FF)},
                       {"images/film.png", Film()}});
        view = AddView(0, 0, 40, 40);
        ASSERT_NE(view, nullptr);
    }

    template <class Widget>
    Widget* Add(const char* kind, long x, long y, long w, long h)
    {
        // The cast yields null when the kind code creates some other class, which is why the tests
        // assert the result before they use it.
        kivUbo* made = view->CreateAndAdd(kivText(kind).ToSignature(), kivCode("widg"), x, y, w, h, 0, 0, "", true);
        return dynamic_cast<Widget*>(made);
    }

    kivUiBitmapViewContainer* view = nullptr;
};
}

TEST_F(BitmapImageTest, TheFaceCommandTakesAnIndexOrACode)
{
    auto* image = Add<kivUiBitmapImage>("iBim", 0, 0, 10, 10);
    ASSERT_NE(image, nullptr);
    image->SetAttributeCStr(kivCode("irOf"), "red.png");
    image->SetAttributeCStr(kivCode("irOn"), "blue.png");
    view->DoUpdate();
    // Order matters: each case starts from the face the last one left. Asking for 2 twice redraws
    // once, and 7 leaves face 2 in place because it is neither a slot nor a known code.
    const struct
    {
        const char* name;
        unsigned long p1;
        long face;
        size_t copies; // redraws that reached the surface
        const char* shown;
    } cases[] = {
        {"index 2", 2, 2, 1, "0,0,255,255"},
        {"the same again: no redraw", 2, 2, 0, "0,0,255,255"},
        {"code irOf", kivCode("irOf"), 0, 1, "255,0,0,255"},
        {"code irOn: the face of index 2", kivCode("irOn"), 2, 1, "0,0,255,255"},
        {"7: not a face", 7, 2, 0, "0,0,255,255"},
        {"code ipOf: an empty slot draws nothing", kivCode("ipOf"), 1, 1, "0,0,0,255"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Forgets earlier redraws, so the count below belongs to this command alone.
        surface->drawn.clear();
        image->OnCommand(kFace, c.p1, nullptr);
        EXPECT_EQ(image->GetCurrentFace(), c.face);
        EXPECT_EQ(surface->drawn.size(), c.copies);
        // Selecting an empty slot still redraws, and the old face must be gone: the pixel falls
        // back to the black background.
        EXPECT_EQ(Pixel(view->getViewBitmap(), 5, 5), c.shown);
    }
}

TEST_F(BitmapImageTest, FaceAttributesNameImagesOfTheCache)
{
    auto* image = Add<kivUiBitmapImage>("iBim", 5, 5, 10, 10);
    ASSERT_NE(image, nullptr);
    kivText name;
    EXPECT_TRUE(image->SetAttributeCStr(kivCode("irOf"), "wide.png"));
    EXPECT_EQ(image->GetAttributeImage(kivCode("irOf")), Resources()->GetBitmap("wide.png"));
    EXPECT_TRUE(image->GetAttribute(kivCode("irOf"), name));
    EXPECT_STREQ(name.c_text(), "wide.png");
    // An empty name and an unknown name differ: the first leaves the slot as it is, the second
    // clears it.
    image->SetAttributeCStr(kivCode("irOf"), "");
    EXPECT_NE(image->GetAttributeImage(kivCode("irOf")), nullptr) << "an empty name keeps the face";
    // Turning this on resizes the widget at once to its 16 x 6 image and keeps the top left
    // corner: 5 + 16 = 21 and 5 + 6 = 11.
    image->SetAttributeCStr(kivCode("autS"), "1");
    EXPECT_EQ(RectText(image->GetGloBounds()), "5,5,21,11");
    image->SetAttributeCStr(kivCode("irOf"), "missing.png");
    EXPECT_EQ(image->GetAttributeImage(kivCode("irOf")), nullptr) << "a missing name empties the slot";
    image->GetAttribute(kivCode("irOf"), name);
    // The name is read from the image in the slot, so an empty slot answers with empty text and
    // not with the name that was asked for.
    EXPECT_STREQ(name.c_text(), "");
    image->EnumerateAttributeNames(name);
    EXPECT_STREQ(name.c_text(), "visi,irOf,irOn,ipOf,ipOn,irDi");
}

TEST_F(BitmapImageTest, ANewNormalFaceCanTakeItsSizeAboutTheSameCentre)
{
    auto* image = Add<kivUiBitmapImage>("iBim", 0, 0, 40, 20);
    ASSERT_NE(image, nullptr);
    // This lies outside the 40 x 40 view, which doesn't matter because the test reads bounds and
    // no pixels.
    image->SetPosition(100, 100);
    kivBitmap* red = Resources()->GetBitmap("red.png");
    // With 0 as the first parameter the face changes and the bounds stay as they were.
    image->OnCommand(kivCode("ArOf"), 0, red);
    EXPECT_EQ(image->GetFace(0), red);
    EXPECT_EQ(RectText(image->GetGloBounds()), "100,100,140,120");
    // With 1 the widget takes the image's size about its centre. The centre of 100,100,140,120 is
    // (120, 110), and 10 x 10 around it gives 115,105,125,115.
    image->OnCommand(kivCode("ArOf"), 1, red);
    EXPECT_EQ(RectText(image->GetGloBounds()), "115,105,125,115");
    // A null image is ignored, even with the resize flag.
    image->OnCommand(kivCode("ArOf"), 1, nullptr);
    EXPECT_EQ(image->GetFace(0), red);
}

TEST_F(BitmapImageTest, AFilmShowsTheFrameOfItsValue)
{
    auto* film = Add<kivUiBitmapFilmImage>("iBfi", 0, 0, 8, 4);
    ASSERT_NE(film, nullptr);
    film->SetAttributeCStr(kivCode("irOf"), "film.png");
    film->SetAttributeCStr(kivCode("frms"), "5");
    view->DoUpdate();
    // Values wrap around the five frames in both directions: 7 becomes 2, 5 becomes 0 and -1
    // becomes 4, the last frame. GetValue answers with the wrapped number, not the one that was
    // set.
    const struct
    {
        long value;
        long frame;
        const char* shown;
    } cases[] = {
        {0, 0, "255,0,0,255"},   {7, 2, "0,0,255,255"},      {5, 0, "255,0,0,255"},
        {3, 3, "255,255,0,255"}, {-1, 4, "255,255,255,255"}, {9, 4, "255,255,255,255"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        film->SetValue(c.value);
        EXPECT_EQ(film->GetValue(), c.frame);
        // Rows 0 and 3 are the first and last of the 4-pixel frame, so a strip taken from the
        // wrong offset would show a second colour in one of them.
        EXPECT_EQ(Pixel(view->getViewBitmap(), 4, 0), c.shown);
        EXPECT_EQ(Pixel(view->getViewBitmap(), 4, 3), c.shown);
        EXPECT_EQ(Pixel(view->getViewBitmap(), 4, 4), "0,0,0,255") << "one frame high";
    }
    kivText count;
    EXPECT_TRUE(film->GetAttribute(kivCode("frms"), count));
    EXPECT_STREQ(count.c_text(), "5");
    film->SetAttributeCStr(kivCode("frms"), "0");
    EXPECT_EQ(film->GetFrameCount(), 1) << "a count below 1 would divide by nothing";
    // The value was 4 after the last case; with a single frame it has to come back into range.
    EXPECT_EQ(film->GetValue(), 0);
    view->Invalidate();
    // The 20 rows are now squeezed into 4, so row 3 comes from source row 3 * 5 = 15, which is in
    // the yellow frame (rows 12 to 15).
    EXPECT_EQ(Pixel(view->getViewBitmap(), 4, 0), "255,0,0,255");
    EXPECT_EQ(Pixel(view->getViewBitmap(), 4, 3), "255,255,0,255") << "the whole image, scaled, is the one frame";
}

TEST_F(BitmapImageTest, EachFaceThatReceivesAnImageIsAnnounced)
{
    // This widget is a local object, so it has to be taken out of the view again before the test
    // ends, or the view would keep a pointer to a dead object.
    NotingImage image;
    view->ChildsAdd(&image);
    image.SetAttributeCStr(kivCode("ipOn"), "red.png");
    image.SetAttributeCStr(kivCode("irOf"), "missing.png");
    image.SetAttributeCStr(kivCode("irOf"), "");
    image.SetAttributeImage(kivCode("irDi"), nullptr);
    image.SetAttributeImage(kivCode("abcd"), Resources()->GetBitmap("red.png"));
    image.OnCommand(kivCode("ArOf"), 0, Resources()->GetBitmap("blue.png"));
    // Two of the six calls are announced: ipOn as 3 and irDi as 4, the latter even though it was
    // given null. A missing name, an empty name, a code that is no slot and the ArOf command add
    // nothing, although the command does set face 0.
    EXPECT_EQ(image.received, (std::vector<short>{3, 4}));
    EXPECT_EQ(image.GetFace(0), Resources()->GetBitmap("blue.png"));
    view->ChildsRemove(&image, false);
}
