/*
 * Checks the text that the button, check box and radio widgets draw over their face images, by
 * reading single pixels of the bitmap their view draws into. A font whose 'A' is a plain block,
 * solid 10 x 10 images and one layout go in as resources, so a pixel tells either a face or a text
 * colour. The tests then send presses and releases to the surface, or change a widget found by
 * name, and read the same two points of that widget again.
 */
#include "kivUiFaceLabel.h"

#include "FontTestResources.h"
#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace widgettest;

namespace
{
// The faces are the solid images' colours in decimal: 0x404040FF reads back as 64,64,64,255. No
// face shares a colour with a text state, so one cannot pass for the other.
const char* const kOffFace = "64,64,64,255";
const char* const kDownFace = "0,64,0,255";
const char* const kOnFace = "0,0,64,255";
const char* const kRed = "255,0,0,255";
const char* const kGreen = "0,255,0,255";
const char* const kWhite = "255,255,255,255";
const char* const kBlack = "0,0,0,255";

std::string Faces()
{
    // Both pressed attributes name the same image, so a press shows one face whether the widget
    // was on or off before it.
    return Attribute("irOf", "off.png") + Attribute("ipOf", "down.png") + Attribute("irOn", "on.png") +
           Attribute("ipOn", "down.png");
}

// Glyph 'A' of both fonts inks the first 2 of its 3 columns on 8 rows; in the 10-pixel
// faces its line stands 1 pixel down, in the middle, and the offset moves it 1 pixel
// right and down from there.
std::string Label(const char* font = "gen9")
{
    return Attribute("text", "A") + Attribute("teFo", font) + Attribute("teOx", "1") + Attribute("teOy", "1");
}

// A text button at (0, 0), a text check box at (20, 0) and two text radios of one
// family at (40, 0) and (50, 0), 10 x 10 each, in a 60 x 20 view.
class FaceLabelTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        fonttest::Strip strip(3);
        strip.ink['A'] = 2;
        // Red from 'tCon' shows at rest, green from 'tCof' while the widget is held down, and
        // white from 'tCdi' once it is inactive.
        const std::string colours =
            Attribute("tCof", "0,255,0") + Attribute("tCon", "255,0,0") + Attribute("tCdi", "255,255,255");
        // The radios share 'fagr' and differ in 'fain', so choosing one releases the other. 'rad1'
        // sets only 'tCof' and 'rad2' no colour at all, which brings out the defaults.
        const std::string family = Attribute("fagr", "1");
        LoadResources(
            {{"images/off.png", bitmaptest::Solid(10, 10, 0x404040FF)},
             {"images/down.png", bitmaptest::Solid(10, 10, 0x004000FF)},
             {"images/on.png", bitmaptest::Solid(10, 10, 0x000040FF)},
             {"fonts/fontstrip_gen9.png", strip.Png()},
             {"fonts/fontstrip_AB10.png", strip.Png()},
             {"layouts/labels.xml",
              Layout(
                  Item("iBwt", "push", "0,0", "10,10", Faces() + Label() + colours) +
                  Item("iBct", "tick", "20,0", "10,10", Faces() + Label() + colours) +
                  Item("iBrs", "rad1", "40,0", "10,10",
                       Faces() + Label("AB10") + family + Attribute("fain", "0") + Attribute("tCof", "0,255,0")) +
                  Item("iBrs", "rad2", "50,0", "10,10", Faces() + Label("AB10") + family + Attribute("fain", "1")))}});
        view = AddView(0, 0, 60, 20);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->SetupChildsFromFile("labels.xml"));
        view->DoUpdate();
    }

    // The text's colour and the face's, for the widget at x.
    std::string Text(long x) { return Pixel(view->getViewBitmap(), x + 1, 2); }
    // The glyph covers columns 1 and 2 from row 2 down, so a point in column 5 and row 1 is bare
    // face in each state.
    std::string Face(long x) { return Pixel(view->getViewBitmap(), x + 5, 1); }
    void Press(long x) { surface->OnMouseDown(kivPoint(x + 5, 5)); }
    void Release(long x) { surface->OnMouseUp(kivPoint(x + 5, 5)); }

    kivUiBitmapViewContainer* view = nullptr;
};
}

TEST_F(FaceLabelTest, ATextButtonDrawsItsTextOverTheFaceInTheStateColour)
{
    EXPECT_EQ(Face(0), kOffFace);
    EXPECT_EQ(Text(0), kRed);
    // The text starts at (1, 2): column 0 plus the offset of 1, and row (10 - 8) / 2 = 1 plus the
    // offset of 1. The pixels just left of it and just above it must still be face.
    EXPECT_EQ(Pixel(view->getViewBitmap(), 0, 2), kOffFace) << "the offset moves the text";
    EXPECT_EQ(Pixel(view->getViewBitmap(), 1, 1), kOffFace) << "the line stands in the middle of the face";
    Press(0);
    EXPECT_EQ(Face(0), kDownFace);
    EXPECT_EQ(Text(0), kGreen);
    Release(0);
    EXPECT_EQ(Text(0), kRed);
    view->GetItemNamed(kivCode("push"))->SetActive(false);
    EXPECT_EQ(Text(0), kWhite);
    // The button is still inactive here, so only the missing glyph can turn the white pixel back
    // into face.
    view->GetItemNamed(kivCode("push"))->SetText("");
    EXPECT_EQ(Text(0), kOffFace) << "a new text redraws";
}

TEST_F(FaceLabelTest, ATextCheckBoxUsesTheRestColourOnOrOff)
{
    const struct
    {
        const char* step;
        bool press;
        const char* face;
        const char* text;
    } steps[] = {
        {"press off", true, kDownFace, kGreen},
        {"released on", false, kOnFace, kRed},
        {"press on", true, kDownFace, kGreen},
        {"released off", false, kOffFace, kRed},
    };
    // Each step starts from the state the step before it left: two full clicks switch the box on
    // and off again, so the order of the rows matters.
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        s.press ? Press(20) : Release(20);
        EXPECT_EQ(Face(20), s.face);
        EXPECT_EQ(Text(20), s.text);
    }
    view->GetItemNamed(kivCode("tick"))->SetActive(false);
    EXPECT_EQ(Text(20), kWhite);
}

TEST_F(FaceLabelTest, ATextRadioIsWhiteAtRestAndTheOtherColourOnceChosen)
{
    EXPECT_EQ(Text(40), kWhite) << "'tCon' not set";
    EXPECT_EQ(Text(50), kWhite);
    Press(40);
    EXPECT_EQ(Text(40), kGreen);
    Release(40);
    EXPECT_EQ(Face(40), kOnFace);
    EXPECT_EQ(Text(40), kGreen);
    EXPECT_EQ(Text(50), kWhite);
    // The first radio is not touched here, yet it must be redrawn in white when its neighbour is
    // chosen.
    Press(50);
    Release(50);
    EXPECT_EQ(Text(40), kWhite);
    EXPECT_EQ(Text(50), kBlack) << "the default 'tCof'";
    view->GetItemNamed(kivCode("rad1"))->SetActive(false);
    EXPECT_EQ(Text(40), kWhite) << "no disabled colour";
    kivText names;
    view->GetItemNamed(kivCode("rad1"))->EnumerateAttributeNames(names);
    // The list is compared whole, so its order counts, and so does the absence of the text codes,
    // although the layout sets 'teFo' and 'tCof' on this radio.
    EXPECT_STREQ(names.c_text(), "fagr,fain,visi,irOf,irOn,ipOf,ipOn");
}

TEST_F(FaceLabelTest, TheTextButtonsAnswerTheirSevenValues)
{
    // 'txAl' is not in the layout, so its answer is a default. 'irOf' is a face attribute and
    // shows that those still answer beside the text ones.
    const struct
    {
        const char* code;
        const char* value;
    } values[] = {
        {"teFo", "gen9"}, {"tCof", "0,255,0"}, {"tCon", "255,0,0"}, {"tCdi", "255,255,255"},
        {"teOx", "1"},    {"teOy", "1"},       {"txAl", "0"},       {"irOf", "off.png"},
    };
    for (const char* item : {"push", "tick"})
        for (const auto& v : values)
        {
            SCOPED_TRACE(std::string(item) + " " + v.code);
            kivText out;
            ASSERT_TRUE(view->GetItemNamed(Code(item))->GetAttribute(Code(v.code), out));
            EXPECT_STREQ(out.c_text(), v.value);
        }
}
