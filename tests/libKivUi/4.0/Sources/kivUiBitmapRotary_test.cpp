/*
 * Turns film-strip knobs by code, drag and wheel, then checks both the value and the picture that
 * results. The fixture builds a five-frame film in memory, loads it with a layout and has the view
 * compose once, so a test can read pixels straight from the view's bitmap. Each frame has its own
 * grey, so one pixel tells which frame is showing. Mouse input goes in through the surface, which
 * also records the hits that the tests count.
 */
#include "kivUiBitmapRotary.h"

#include "WidgetTestObjects.h"
#include "kivUiBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace widgettest;

namespace
{
using bitmaptest::Rgba;

// Five 10 x 10 frames stacked, frame i of grey level 10 + 40 i.
const Rgba kFrameColours[] = {0x0A0A0AFF, 0x323232FF, 0x5A5A5AFF, 0x828282FF, 0xAAAAAAFF};
const char* const kFrameTexts[] = {"10,10,10,255", "50,50,50,255", "90,90,90,255", "130,130,130,255",
                                   "170,170,170,255"};
const char* const kBackground = "0,0,0,255";

// The tint is or-ed into each colour, so 0xFF000000 forces red to 255 and keeps the rest: frame 1
// turns from 50,50,50 into 255,50,50. That sets the disabled film apart from the normal one frame
// by frame.
std::string Film(Rgba tint = 0)
{
    std::vector<Rgba> pixels;
    for (Rgba colour : kFrameColours)
        pixels.insert(pixels.end(), 100, colour | tint);
    return bitmaptest::Encode(10, 50, pixels, "png");
}

// Knobs of five frames in a 60 x 20 view: 'knob' (user range 0 .. 4) at (0, 0), 'fine'
// ('Sens' 50, user range 0 .. 100) at (20, 0), 'zero' ('Sens' 0) at (40, 0) and the
// triggered 'snap' (frames at 0, 2, 4) at (0, 10).
class RotaryTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        const std::string film = Attribute("irOf", "film.png") + Attribute("frms", "5");
        // Images and layout have to be loaded before SetupChildsFromFile, which finds them by
        // name.
        LoadResources(
            {{"images/film.png", Film()},
             {"images/dis.png", Film(0xFF000000)},
             {"layouts/knobs.xml",
              Layout(Item("iBrt", "knob", "0,0", "10,10", film + Attribute("uMax", "400")) +
                     Item("iBrt", "fine", "20,0", "10,10", film + Attribute("Sens", "50")) +
                     Item("iBrt", "zero", "40,0", "10,10", film + Attribute("Sens", "0")) +
                     Item("iBrr", "snap", "0,10", "10,10",
                          film + Attribute("FrP0", "0") + Attribute("FrP1", "2") + Attribute("FrP2", "4")))}});
        view = AddView(0, 0, 60, 20);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->SetupChildsFromFile("knobs.xml"));
        view->DoUpdate();
    }

    kivUbo* Knob(const char* name) { return view->GetItemNamed(Code(name)); }
    // Takes a knob's top left corner and reads the middle of its 10 x 10 frame.
    std::string Shown(long x, long y) { return Pixel(view->getViewBitmap(), x + 5, y + 5); }
    // The release repeats the last drag position, so it adds no travel: one Drag that changes the
    // value counts as one hit.
    void Drag(long x, long fromY, long toY)
    {
        surface->OnMouseDown(kivPoint(x, fromY));
        surface->OnMouseDragged(kivPoint(x, toY));
        surface->OnMouseUp(kivPoint(x, toY));
    }

    kivUiBitmapViewContainer* view = nullptr;
};
}

TEST_F(RotaryTest, TheKnobShowsTheFrameOfItsValueAndDraggingUpTurnsIt)
{
    EXPECT_EQ(Shown(0, 0), kFrameTexts[0]);
    Knob("knob")->SetValue(3);
    EXPECT_EQ(Knob("knob")->GetValue(), 3);
    EXPECT_EQ(Shown(0, 0), kFrameTexts[3]);
    EXPECT_TRUE(surface->hits.empty()) << "values set in code send no hit";

    surface->OnMouseDown(kivPoint(5, 5));
    // One pixel down from the press lowers the value by one, 3 to 2; the 25 pixels sideways do not
    // count.
    surface->OnMouseDragged(kivPoint(30, 6)); // the knob holds the mouse wherever it goes
    EXPECT_EQ(Knob("knob")->GetValue(), 2);
    EXPECT_EQ(surface->hits.size(), 1u);
    surface->OnMouseDragged(kivPoint(30, 6));
    EXPECT_EQ(surface->hits.size(), 1u) << "no change, no hit";
    // 26 pixels up from the last position would give 28, so the value stops at 4.
    surface->OnMouseUp(kivPoint(5, -20));
    EXPECT_EQ(Knob("knob")->GetValue(), 4) << "the release is a last step, clamped to the range";
    EXPECT_EQ(Shown(0, 0), kFrameTexts[4]);
    EXPECT_EQ(surface->hits.size(), 2u);
    EXPECT_EQ(view->GetFocus(), nullptr);

    surface->OnMouseWheel(kivPoint(5, 5), -2);
    EXPECT_EQ(Knob("knob")->GetValue(), 2);
    EXPECT_EQ(Shown(0, 0), kFrameTexts[2]);
    EXPECT_EQ(surface->hits.size(), 3u);
}

TEST_F(RotaryTest, SensitivityScalesTheTravelAndZeroKeepsOne)
{
    // Ten pixels up: at 'Sens' 50 they count half and give 5, at 0 they count in full and give 10.
    Drag(25, 9, -1);
    EXPECT_EQ(Knob("fine")->GetValue(), 5);
    Drag(45, 9, -1);
    EXPECT_EQ(Knob("zero")->GetValue(), 10);
    Drag(45, 0, 10);
    EXPECT_EQ(Knob("zero")->GetValue(), 0) << "downwards lowers";
}

TEST_F(RotaryTest, AReleaseOverTheKnobWithoutItsPressTurnsNothing)
{
    Drag(5, 9, 7);
    EXPECT_EQ(Knob("knob")->GetValue(), 2);
    surface->OnMouseDown(kivPoint(15, 15)); // beside every knob
    // Had the release counted, its height would have turned the knob away from 2.
    surface->OnMouseUp(kivPoint(5, 0));
    EXPECT_EQ(Knob("knob")->GetValue(), 2);
    EXPECT_EQ(surface->hits.size(), 1u);
}

TEST_F(RotaryTest, ATriggeredKnobSnapsToItsFrames)
{
    Knob("snap")->SetValue(2);
    EXPECT_EQ(Knob("snap")->GetValue(), 2);
    EXPECT_EQ(Shown(0, 10), kFrameTexts[4]);
    // Values pick positions, not film frames: value 1 shows frame 2 and value 2 shows frame 4.
    Knob("snap")->SetValue(1);
    EXPECT_EQ(Shown(0, 10), kFrameTexts[2]);
    // Five wheel steps from 1 stop at 2, the last of the three positions.
    surface->OnMouseWheel(kivPoint(5, 15), 5);
    EXPECT_EQ(Knob("snap")->GetValue(), 2);
}

TEST_F(RotaryTest, ADisabledKnobShowsItsDisabledImageOrNothingAndTakesNoMouse)
{
    kivUbo* knob = Knob("knob");
    knob->SetValue(1);
    knob->SetActive(false);
    EXPECT_FALSE(knob->CanClick());
    EXPECT_EQ(Shown(0, 0), kBackground);
    Drag(5, 5, -20);
    EXPECT_EQ(knob->GetValue(), 1);
    EXPECT_TRUE(surface->hits.empty());
    // The value stays 1 while disabled, so the same frame number is taken from the other film.
    ASSERT_TRUE(knob->SetAttributeCStr(kivCode("disb"), "dis.png"));
    knob->Invalidate();
    EXPECT_EQ(Shown(0, 0), "255,50,50,255") << "frame 1 of the disabled film";
    knob->SetActive(true);
    EXPECT_EQ(Shown(0, 0), kFrameTexts[1]);
    kivText names;
    knob->EnumerateAttributeNames(names);
    EXPECT_STREQ(names.c_text(), "visi,irOf,frms");
}
