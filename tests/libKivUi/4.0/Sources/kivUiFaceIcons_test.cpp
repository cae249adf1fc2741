/*
 * Checks where an icon is drawn on a button and on a check, and which of its two icons shows at
 * rest and under a press. The fixture loads single-coloured images, so the colour of one pixel
 * tells which image lies there. Presses and releases go through the surface, and the pixels are
 * read from the view's bitmap right afterwards.
 */
#include "kivUiFaceIcons.h"

#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <string>

using namespace widgettest;

namespace
{
const char* const kFace = "64,64,64,255";
const char* const kDownFace = "0,64,0,255";
const char* const kIconOn = "0,0,255,255";
const char* const kIconOff = "255,255,0,255";

// The on and off states share the same two pictures, so the face shows the press alone and the
// state can be read only from the icon.
std::string Faces()
{
    return Attribute("irOf", "off.png") + Attribute("ipOf", "down.png") + Attribute("irOn", "off.png") +
           Attribute("ipOn", "down.png");
}

// 10 x 10 widgets with 4 x 4 icons: an icon button at (0, 0), an icon check at (20, 0)
// and one with only its on icon at (40, 0), in a 60 x 20 view.
class FaceIconsTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        const std::string icons = Attribute("IcOn", "ion.png") + Attribute("IcOf", "ioff.png");
        // Solid takes the colour as packed RGBA: 0x404040FF is the pixel 64,64,64,255.
        LoadResources({{"images/off.png", bitmaptest::Solid(10, 10, 0x404040FF)},
                       {"images/down.png", bitmaptest::Solid(10, 10, 0x004000FF)},
                       {"images/ion.png", bitmaptest::Solid(4, 4, 0x0000FFFF)},
                       {"images/ioff.png", bitmaptest::Solid(4, 4, 0xFFFF00FF)},
                       {"layouts/icons.xml",
                        Layout(Item("iBbi", "push", "0,0", "10,10", Faces() + icons) +
                               Item("iBci", "tick", "20,0", "10,10", Faces() + icons) +
                               Item("iBci", "half", "40,0", "10,10",
                                    Faces() + Attribute("IcOn", "ion.png") + Attribute("IcOf", "missing.png")))}});
        view = AddView(0, 0, 60, 20);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->SetupChildsFromFile("icons.xml"));
        view->DoUpdate();
    }

    std::string At(long x, long y) { return Pixel(view->getViewBitmap(), x, y); }

    kivUiBitmapViewContainer* view = nullptr;
};
}

TEST_F(FaceIconsTest, AnIconButtonCentresTheIconOfItsPress)
{
    // A 4 x 4 icon in a 10 x 10 button leaves (10 - 4) / 2 = 3 pixels on each side, so it covers 3
    // to 6 both ways; 2,3 and 7,6 lie just outside.
    EXPECT_EQ(At(3, 3), kIconOff);
    EXPECT_EQ(At(6, 6), kIconOff);
    EXPECT_EQ(At(2, 3), kFace);
    EXPECT_EQ(At(7, 6), kFace);
    surface->OnMouseDown(kivPoint(5, 5));
    EXPECT_EQ(At(3, 3), kIconOn);
    EXPECT_EQ(At(2, 2), kDownFace);
    surface->OnMouseUp(kivPoint(5, 5));
    EXPECT_EQ(At(3, 3), kIconOff);
}

TEST_F(FaceIconsTest, AnIconCheckPreviewsTheStateARelease)
{
    // A press shows the icon of the state its release will set, so releasing changes the face but
    // not the icon.
    const struct
    {
        const char* step;
        bool press;
        const char* icon;
    } steps[] = {
        {"rest off", false, kIconOff}, {"press off", true, kIconOn},      {"released on", false, kIconOn},
        {"press on", true, kIconOff},  {"released off", false, kIconOff},
    };
    bool first = true;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        // The first step looks at the untouched widget and sends no event.
        if (!first)
            s.press ? surface->OnMouseDown(kivPoint(25, 5)) : surface->OnMouseUp(kivPoint(25, 5));
        first = false;
        // The check starts at column 20 and its icon sits one row higher than the button's,
        // covering columns 23 to 26 and rows 2 to 5.
        EXPECT_EQ(At(23, 2), s.icon) << "one pixel above the centre";
        EXPECT_EQ(At(26, 5), s.icon);
        EXPECT_NE(At(23, 6), s.icon);
    }
}

TEST_F(FaceIconsTest, ACheckWithOneIconDrawsNone)
{
    for (long y = 0; y < 10; ++y)
        for (long x = 40; x < 50; ++x)
            ASSERT_EQ(At(x, y), kFace) << x << "," << y;
    // A press would preview the on icon, which did load; without its partner it must stay away, so
    // 43,3 shows the pressed face.
    surface->OnMouseDown(kivPoint(45, 5));
    EXPECT_EQ(At(43, 3), kDownFace);
}
