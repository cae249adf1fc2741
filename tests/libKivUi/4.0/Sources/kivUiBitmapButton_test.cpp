/*
 * A view of five face widgets is loaded from a layout, then clicked and dragged through the test
 * surface, and the colour of one pixel tells which face each widget draws. A mouse event enters at
 * the surface, reaches the widget by position, and its effect is read back from the view's own
 * bitmap, the widget's value and the surface's list of hits. Since each image has a single colour
 * of its own, a wrong face shows up as a wrong colour. The tests differ in when a widget reports
 * its hit: on release when it has a pressed face, on the press when it has none.
 */
#include "kivUiBitmapButton.h"

#include "WidgetTestObjects.h"
#include "kivUiBitmapCheckBox.h"
#include "kivUiBitmapRadio.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace widgettest;

namespace
{
// One colour for each face, 10 x 10.
const std::map<std::string, std::string> kFaces = {
    {"images/off.png", bitmaptest::Solid(10, 10, 0xFF0000FF)},     // red
    {"images/down.png", bitmaptest::Solid(10, 10, 0x00FF00FF)},    // green
    {"images/on.png", bitmaptest::Solid(10, 10, 0x0000FFFF)},      // blue
    {"images/downon.png", bitmaptest::Solid(10, 10, 0xFFFF00FF)},  // yellow
    {"images/disabled.png", bitmaptest::Solid(10, 10, 0x808080FF)} // grey
};

// These are the kFaces colours as Pixel() writes them, four decimal bytes: 0x808080FF reads as
// "128,128,128,255". A colour changed in the map must be changed here too.
const char* const kBackground = "0,0,0,255";
const char* const kOff = "255,0,0,255";
const char* const kDown = "0,255,0,255";
const char* const kOn = "0,0,255,255";
const char* const kDownOn = "255,255,0,255";
const char* const kDisabled = "128,128,128,255";

std::string AllFaces()
{
    return Attribute("irOf", "off.png") + Attribute("ipOf", "down.png") + Attribute("irOn", "on.png") +
           Attribute("ipOn", "downon.png") + Attribute("irDi", "disabled.png");
}

// Face widgets in a 60 x 20 view at (0, 0) of the surface, loaded from a layout.
class FaceButtonTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        std::map<std::string, std::string> files = kFaces;
        // The widgets don't overlap, so a click reaches one of them. The two radios share group 1
        // and differ in fain, 0 and 1. 'flat' gets the normal face alone, which the test of the
        // press without a pressed face relies on.
        files["layouts/faces.xml"] = Layout(
            Item("iBbt", "push", "0,0", "10,10", AllFaces()) + Item("iBck", "tick", "20,0", "10,10", AllFaces()) +
            Item("iBrd", "rad1", "40,0", "10,10", AllFaces() + Attribute("fagr", "1") + Attribute("fain", "0")) +
            Item("iBrd", "rad2", "50,0", "10,10", AllFaces() + Attribute("fagr", "1") + Attribute("fain", "1")) +
            Item("iBbt", "flat", "0,10", "10,10", Attribute("irOf", "off.png")));
        LoadResources(files);
        view = AddView(0, 0, 60, 20);
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // view without checking it.
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->SetupChildsFromFile("faces.xml"));
        // Draws the loaded widgets into the view's bitmap before a test reads its first pixel.
        view->DoUpdate();
    }

    // The composed view's pixel at the centre of the widget at (x, y).
    std::string Shown(long x, long y) { return Pixel(view->getViewBitmap(), x + 5, y + 5); }

    kivUiBitmapViewContainer* view = nullptr;
};
}

TEST_F(FaceButtonTest, APushButtonShowsItsPressAndHitsOnRelease)
{
    EXPECT_EQ(Shown(0, 0), kOff);
    surface->OnMouseDown(kivPoint(5, 5));
    EXPECT_EQ(Shown(0, 0), kDown);
    EXPECT_TRUE(surface->hits.empty());
    // (30, 30) lies outside the button and also below the 20-pixel-high view, so the drag has to
    // reach the widget that took the press, not whatever is under the mouse.
    surface->OnMouseDragged(kivPoint(30, 30));
    EXPECT_EQ(Shown(0, 0), kOff) << "dragged out";
    // Coming back before the release makes it count again: the whole gesture gives one hit.
    surface->OnMouseDragged(kivPoint(5, 5));
    surface->OnMouseUp(kivPoint(5, 5));
    EXPECT_EQ(Shown(0, 0), kOff);
    // The surface hears of the hit under the name of the view, not of the button inside it.
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"view"}));
    EXPECT_EQ(view->GetCurrentItemHit(), -1);
}

TEST_F(FaceButtonTest, ACheckBoxShowsEachStateAsItToggles)
{
    // The steps run in order on one widget, each starting from the state the last one left. A
    // press changes the face but not the value: the second press shows the pressed-on face while
    // the value is still 1, and the release then turns it to 0.
    const struct
    {
        const char* step;
        bool press; // else release
        const char* shown;
        long value;
    } steps[] = {
        {"first press", true, kDown, 0},
        {"first release", false, kOn, 1},
        {"second press", true, kDownOn, 1},
        {"second release", false, kOff, 0},
    };
    kivUbo* tick = view->GetItemNamed(kivCode("tick"));
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        if (s.press)
            surface->OnMouseDown(kivPoint(25, 5));
        else
            surface->OnMouseUp(kivPoint(25, 5));
        EXPECT_EQ(Shown(20, 0), s.shown);
        EXPECT_EQ(tick->GetValue(), s.value);
    }
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"view", "view"}));
}

TEST_F(FaceButtonTest, ARadioShowsTheOnFaceOfTheChosenMemberOnly)
{
    // x 55 falls in rad2 (50 to 60) and x 45 in rad1 (40 to 50).
    surface->OnMouseDown(kivPoint(55, 5));
    surface->OnMouseUp(kivPoint(55, 5));
    EXPECT_EQ(Shown(50, 0), kOn);
    EXPECT_EQ(Shown(40, 0), kOff);
    surface->OnMouseDown(kivPoint(45, 5));
    surface->OnMouseUp(kivPoint(45, 5));
    EXPECT_EQ(Shown(40, 0), kOn);
    EXPECT_EQ(Shown(50, 0), kOff);
    // rad2 was not clicked again: choosing rad1 is what set it back to 0.
    EXPECT_EQ(view->GetItemNamed(kivCode("rad2"))->GetValue(), 0);
    kivText names;
    view->GetItemNamed(kivCode("rad1"))->EnumerateAttributeNames(names);
    // The group attributes come before the inherited ones, and irDi is not listed although the
    // layout set it.
    EXPECT_STREQ(names.c_text(), "fagr,fain,visi,irOf,irOn,ipOf,ipOn");
}

TEST_F(FaceButtonTest, ADisabledButtonShowsItsDisabledFaceWhenItHasOne)
{
    kivUbo* push = view->GetItemNamed(kivCode("push"));
    kivUbo* tick = view->GetItemNamed(kivCode("tick"));
    // With the value at 1 the fallback is the on face, which can't be confused with the off face
    // of a fresh widget.
    tick->SetValue(1);
    // A null image empties the slot, so this check box has no disabled face from here on.
    tick->SetAttributeImage(kivCode("irDi"), nullptr);
    push->SetActive(false);
    tick->SetActive(false);
    EXPECT_EQ(Shown(0, 0), kDisabled);
    EXPECT_EQ(Shown(20, 0), kOn) << "without a disabled face: the state's";
    // An inactive button must neither change its face nor report a hit for a full click.
    surface->OnMouseDown(kivPoint(5, 5));
    surface->OnMouseUp(kivPoint(5, 5));
    EXPECT_EQ(Shown(0, 0), kDisabled);
    EXPECT_TRUE(surface->hits.empty());
    push->SetActive(true);
    EXPECT_EQ(Shown(0, 0), kOff);
}

TEST_F(FaceButtonTest, AButtonWithoutPressedFaceHitsOnThePress)
{
    kivUbo* flat = view->GetItemNamed(kivCode("flat"));
    // The pressed face decides this: 'push' has an ipOf image and 'flat' has none.
    EXPECT_FALSE(flat->CanHilite());
    EXPECT_TRUE(view->GetItemNamed(kivCode("push"))->CanHilite());
    surface->OnMouseDown(kivPoint(5, 15));
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"view"}));
    EXPECT_EQ(Shown(0, 10), kOff);
    surface->OnMouseUp(kivPoint(5, 15));
    // Still one hit: the release must not report the press a second time.
    EXPECT_EQ(surface->hits.size(), 1u);
    EXPECT_EQ(Shown(0, 10), kOff);
    // Shown() adds 5 to both, so this reads (15, 15), just right of 'flat', where nothing is
    // drawn.
    EXPECT_EQ(Shown(10, 10), kBackground);
}
