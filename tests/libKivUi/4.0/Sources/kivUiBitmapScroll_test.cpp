/*
 * Checks how a scroll bar turns its value into a thumb position and a thumb drag back into a
 * value. The fixture loads one vertical and one horizontal bar, both 100 long with a thumb of 20,
 * which leaves 80 pixels of travel. Tests set values or send mouse events through the surface,
 * then compare the thumb rectangle, the pixels in the view's bitmap and the number of hits. The
 * vertical bar has its zero at the bottom, the horizontal one at the left.
 */
#include "kivUiBitmapScroll.h"

#include "WidgetTestObjects.h"
#include "kivUiBehaviour.h"

#include <gtest/gtest.h>

#include <string>

using namespace widgettest;

namespace
{
const char* const kThumb = "255,0,0,255";
const char* const kHeld = "0,255,0,255";
const char* const kBackground = "0,0,0,255";

// A vertical bar 10 x 100 at (0, 0) with a 10 x 20 thumb and a horizontal one 100 x 10
// at (20, 0) with a 20 x 10 thumb, in a 120 x 100 view.
class BitmapScrollTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        LoadResources(
            {{"images/up.png", bitmaptest::Solid(10, 20, 0xFF0000FF)},
             {"images/updown.png", bitmaptest::Solid(10, 20, 0x00FF00FF)},
             {"images/across.png", bitmaptest::Solid(20, 10, 0xFF0000FF)},
             {"layouts/bars.xml", Layout(Item("iBsc", "vert", "0,0", "10,100",
                                              Attribute("irOf", "up.png") + Attribute("ipOf", "updown.png")) +
                                         Item("iBsc", "horz", "20,0", "100,10", Attribute("irOf", "across.png")))}});
        view = AddView(0, 0, 120, 100);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->SetupChildsFromFile("bars.xml"));
        view->DoUpdate();
        // GetThumb is called through the derived type, and a missing item or one of another class
        // ends the setup at the assertion below.
        vert = dynamic_cast<kivUiBitmapScroll*>(view->GetItemNamed(kivCode("vert")));
        horz = dynamic_cast<kivUiBitmapScroll*>(view->GetItemNamed(kivCode("horz")));
        ASSERT_TRUE(vert && horz);
    }

    std::string At(long x, long y) { return Pixel(view->getViewBitmap(), x, y); }

    kivUiBitmapViewContainer* view = nullptr;
    kivUiBitmapScroll* vert = nullptr;
    kivUiBitmapScroll* horz = nullptr;
};
}

TEST_F(BitmapScrollTest, TheThumbTravelsTheBarLessItsLength)
{
    // Value 50 is half of the 80 pixels of travel: the vertical thumb's top is 80 - 40 = 40 and
    // the horizontal thumb's left is 40. Value 250 is held at 100.
    const struct
    {
        long value;
        const char* vertThumb; // local thumb rectangle
        const char* horzThumb;
    } cases[] = {
        {0, "0,80,10,100", "0,0,20,10"},
        {50, "0,40,10,60", "40,0,60,10"},
        {100, "0,0,10,20", "80,0,100,10"},
        {250, "0,0,10,20", "80,0,100,10"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        vert->SetValue(c.value);
        horz->SetValue(c.value);
        // The literal is a long because std::min needs both arguments of one type.
        EXPECT_EQ(vert->GetValue(), std::min(c.value, 100L));
        EXPECT_EQ(RectText(vert->GetThumb()), c.vertThumb);
        EXPECT_EQ(RectText(horz->GetThumb()), c.horzThumb);
        EXPECT_EQ(At(5, vert->GetThumb().top), kThumb);
        // Looks one row above the thumb. With the thumb at the top there is no such row, so 0 - 1
        // + 21 = 20 picks the first row below it.
        EXPECT_EQ(At(5, vert->GetThumb().top - 1 + (vert->GetThumb().top == 0 ? 21 : 0)), kBackground);
    }
    EXPECT_TRUE(surface->hits.empty());
}

TEST_F(BitmapScrollTest, OnlyAPressOnTheThumbDragsItPixelForPixel)
{
    // At value 0 the thumb covers rows 80 to 99, so row 10 is bare bar and the drag that follows
    // has nothing to move.
    surface->OnMouseDown(kivPoint(5, 10));
    EXPECT_EQ(At(5, 90), kThumb) << "a press beside the thumb is ignored";
    EXPECT_EQ(view->GetFocus(), nullptr);
    surface->OnMouseDragged(kivPoint(5, 0));
    EXPECT_EQ(vert->GetValue(), 0);

    surface->OnMouseDown(kivPoint(5, 90));
    EXPECT_EQ(At(5, 90), kHeld);
    // 40 pixels up moves the thumb's top from 80 to 40, which is value 50. The pointer's x lies
    // outside the bar and plays no part.
    surface->OnMouseDragged(kivPoint(50, 50));
    EXPECT_EQ(RectText(vert->GetThumb()), "0,40,10,60");
    EXPECT_EQ(At(5, 45), kHeld);
    EXPECT_EQ(vert->GetValue(), 50);
    EXPECT_EQ(surface->hits.size(), 1u);
    surface->OnMouseDragged(kivPoint(5, -30));
    EXPECT_EQ(RectText(vert->GetThumb()), "0,0,10,20") << "stops at the top";
    // Same point as the last drag, so the release changes no value and sends no further hit.
    surface->OnMouseUp(kivPoint(5, -30));
    EXPECT_EQ(At(5, 5), kThumb);
    EXPECT_EQ(vert->GetValue(), 100);
    EXPECT_EQ(surface->hits.size(), 2u);
    EXPECT_EQ(view->GetFocus(), nullptr);

    surface->OnMouseDown(kivPoint(25, 5));
    // 20 pixels to the right of the press is a quarter of the 80 pixels of travel, hence value 25.
    surface->OnMouseDragged(kivPoint(45, 90));
    surface->OnMouseUp(kivPoint(45, 90));
    EXPECT_EQ(RectText(horz->GetThumb()), "20,0,40,10") << "a horizontal bar follows x";
    EXPECT_EQ(horz->GetValue(), 25);

    surface->OnMouseWheel(kivPoint(5, 50), -10);
    EXPECT_EQ(vert->GetValue(), 90);
    EXPECT_EQ(surface->hits.size(), 4u);
}

TEST_F(BitmapScrollTest, ANewSizeOrThumbChangesTheTravel)
{
    kivUiBehaviour* behaviour = vert->GetBehaviour();
    vert->SetSize(10, 60);
    vert->SetValue(100);
    // The display value is the thumb's travel in pixels: 60 - 20 = 40 at full value.
    EXPECT_EQ(behaviour->GetDisplayValue(), 40.0f);
    vert->SetSize(100, 10);
    // The value is already 100 from the step before, so it goes by way of 0 to make the next call
    // a change.
    vert->SetValue(0);
    vert->SetValue(100);
    EXPECT_EQ(behaviour->GetDisplayValue(), 90.0f) << "now horizontal: 100 - 10";
    // The bar is now 10 high and the thumb 20, so the travel stops at 0 instead of becoming 10 -
    // 20 = -10.
    vert->SetSize(10, 10);
    vert->SetValue(0);
    vert->SetValue(50);
    EXPECT_EQ(behaviour->GetDisplayValue(), 0.0f) << "a thumb longer than the bar does not travel";
    ASSERT_TRUE(vert->SetAttributeCStr(kivCode("irOf"), "across.png"));
    vert->SetSize(100, 10);
    vert->SetValue(100);
    // The new thumb is 20 wide, so the travel is 100 - 20.
    EXPECT_EQ(behaviour->GetDisplayValue(), 80.0f);
}
