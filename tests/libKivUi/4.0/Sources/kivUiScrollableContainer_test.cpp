/*
 * Tests a container that shows its children shifted by a scroll offset. Scroll commands set the
 * offset, and the tests follow it through coordinate conversion, redraw requests, mouse clicks and
 * painted pixels. A content point shows in the parent at container origin plus content position
 * minus offset, and the expected numbers come from that sum. Results are read from a surface that
 * records invalidated rectangles and hits, or from the pixels of a bitmap view.
 */
#include "kivUiScrollableContainer.h"

#include "WidgetTestObjects.h"
#include "kivUiBehaviour.h"
#include "kivUiBitmapImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace widgettest;

namespace
{
constexpr unsigned long kScrollX = kivCode("scrX");
constexpr unsigned long kScrollY = kivCode("scrY");
constexpr unsigned long kScrollXY = kivCode("scXY");

const kivColor kBlack(0, 0, 0, 255);

class ScrollableContainerTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The pixel values are read as red, green, blue, alpha: 0x00FF00FF is the opaque green
        // that the pixel checks expect as 0,255,0,255.
        LoadResources({{"images/green.png", bitmaptest::Solid(10, 10, 0x00FF00FF)},
                       {"images/blue.png", bitmaptest::Solid(10, 10, 0x0000FFFF)}});
    }

    // A scrollable container at (10, 10), 50 x 50, in the parent.
    kivUiScrollableContainer* AddScroller(kivUbo* parent)
    {
        // The cast gives null when the created object is of another type.
        return dynamic_cast<kivUiScrollableContainer*>(
            parent->CreateAndAdd(kivCode("iCos"), kivCode("list"), 10, 10, 50, 50, 0, 0, "", true));
    }

    // A shown image of the named face at (x, y) of the parent.
    kivUiBitmapImage* AddImage(kivUbo* parent, const char* image, long x, long y)
    {
        kivUbo* made = parent->CreateAndAdd(kivCode("iBim"), kivCode("imag"), x, y, 10, 10, 0, 0, "", true);
        made->SetAttributeCStr(kivCode("irOf"), image);
        return dynamic_cast<kivUiBitmapImage*>(made);
    }
};
}

TEST_F(ScrollableContainerTest, CoordinatesMoveThroughTheScrollOffset)
{
    kivUiScrollableContainer* list = AddScroller(surface);
    ASSERT_NE(list, nullptr);
    list->OnCommand(kScrollX, 5, nullptr);
    // The command value is unsigned, so a negative offset travels in wrapped form and must read
    // back as -3.
    list->OnCommand(kScrollY, static_cast<unsigned long>(-3L), nullptr);
    EXPECT_TRUE(list->GetScroll().equal(kivPoint(5, -3)));

    kivRect up, down;
    list->CopyAndAdaptToParent(kivRect(0, 0, 10, 10), up);
    // x is 10 + 0 - 5 = 5 and y is 10 + 0 + 3 = 13: a negative offset pushes the content down.
    EXPECT_EQ(RectText(up), "5,13,15,23");
    list->CopyAndAdaptToMe(up, down);
    EXPECT_EQ(RectText(down), "0,0,10,10");
    kivPoint point;
    list->CopyAndAdaptToParent(kivPoint(0, 0), point);
    EXPECT_TRUE(point.equal(kivPoint(5, 13)));
    list->CopyAndAdaptToMe(kivPoint(10, 10), point);
    EXPECT_TRUE(point.equal(kivPoint(5, -3)));
    kivPoint to(1, 2);
    list->OnCommand(kScrollXY, 0, &to);
    EXPECT_TRUE(list->GetScroll().equal(to));
}

TEST_F(ScrollableContainerTest, ScrollingRedrawsTheWholeContainerAndANullPointChangesNothing)
{
    kivUiScrollableContainer* list = AddScroller(surface);
    ASSERT_NE(list, nullptr);
    surface->invalidated.clear();
    EXPECT_FALSE(list->OnCommand(kScrollXY, 0, nullptr));
    EXPECT_TRUE(list->GetScroll().equal(kivPoint(0, 0)));
    EXPECT_TRUE(surface->invalidated.empty());
    EXPECT_FALSE(list->OnCommand(kScrollY, 40, nullptr));
    EXPECT_EQ(surface->invalidated, (std::vector<std::string>{"10,10,60,60"}));
}

TEST_F(ScrollableContainerTest, AClickReachesTheChildPointUnderTheScrolledContent)
{
    kivUiScrollableContainer* list = AddScroller(surface);
    ASSERT_NE(list, nullptr);
    kivUbo* button = list->CreateAndAdd(kivCode("iBbt"), kivCode("okay"), 0, 50, 20, 10, 0, 0, "", true);
    button->SetAttributeCStr(kivCode("irOf"), "green.png");
    button->SetAttributeCStr(kivCode("ipOf"), "blue.png");
    list->OnCommand(kScrollY, 40, nullptr);
    // The button's content row 50 shows at 10 + 50 - 40 = 20, so this click lands on its first
    // row. Without the offset it would map to row 10, where there is no child.
    surface->OnMouseDown(kivPoint(15, 20)); // 10 pixels below the container's top
    EXPECT_TRUE(button->GetBehaviour()->GetClicked());
    surface->OnMouseUp(kivPoint(15, 20));
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"list"}));
}

TEST_F(ScrollableContainerTest, BitmapsAreCutAtTheContainerEdge)
{
    kivUiBitmapViewContainer* view = AddView(0, 0, 100, 100);
    ASSERT_NE(view, nullptr);
    kivUiScrollableContainer* list = AddScroller(view);
    kivUiBitmapImage* image = AddImage(list, "green.png", 0, 0);
    ASSERT_NE(image, nullptr);
    view->DoUpdate();
    kivBitmap* picture = view->getViewBitmap();
    EXPECT_EQ(Pixel(picture, 10, 19), "0,255,0,255");

    // The image now spans rows 5 to 14 of the view, of which 5 to 9 lie above the container.
    list->OnCommand(kScrollY, 5, nullptr); // half out at the top
    EXPECT_EQ(Pixel(picture, 10, 9), "0,0,0,255") << "cut at the container's edge";
    EXPECT_EQ(Pixel(picture, 10, 10), "0,255,0,255");
    EXPECT_EQ(Pixel(picture, 10, 14), "0,255,0,255");
    EXPECT_EQ(Pixel(picture, 10, 15), "0,0,0,255");

    list->OnCommand(kScrollY, 20, nullptr); // wholly out
    // Black covers the whole view first, so green found afterwards could come only from the
    // image's own update.
    view->DrawFill(view->GetLocBounds(), view->GetLocBounds(), kBlack);
    image->DoUpdate();
    for (long y = 0; y < 30; ++y)
        ASSERT_EQ(Pixel(picture, 12, y), "0,0,0,255") << y;
}

// A child beyond the container's height that the offset brings into view can still ask
// for its redraw.
TEST_F(ScrollableContainerTest, AChildScrolledIntoViewInvalidatesWhereItShows)
{
    kivUiScrollableContainer* list = AddScroller(surface);
    kivUiBitmapImage* image = AddImage(list, "green.png", 0, 60);
    ASSERT_NE(image, nullptr);
    list->OnCommand(kScrollY, 40, nullptr);
    // Scrolling invalidates the container too, so the record is cleared to leave just the image's
    // request, at 10 + 60 - 40 = 30.
    surface->invalidated.clear();
    image->Invalidate();
    EXPECT_EQ(surface->invalidated, (std::vector<std::string>{"10,30,20,40"}));
}
