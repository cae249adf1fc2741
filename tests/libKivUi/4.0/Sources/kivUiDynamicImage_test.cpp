/*
 * Checks the widgets that paint themselves from attributes: a push button, a check box and a plain
 * image with bevels and text. Each has two looks, the un codes for value 0 and the pr codes for
 * value 1. The fixture loads three of them side by side into a view; mouse events go to the
 * surface, and the outcome is read from the view's bitmap, the widget's value and the recorded
 * hits. Text is checked with a parent that records the calls, and a final sweep looks for paint
 * outside the bounds.
 */
#include "kivUiDynamicImage.h"

#include "WidgetTestObjects.h"
#include "kivUiDynamicCheckBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace widgettest;

namespace
{
const char* const kRed = "255,0,0,255";
const char* const kBlue = "0,0,255,255";
const char* const kGreen = "0,255,0,255";
const char* const kWhite = "255,255,255,255";

// Plain red when released and plain blue when pressed. The frame size is 0 in both, so the colour
// reaches the widget's edge.
std::string Looks()
{
    return Attribute("unCc", "255,0,0") + Attribute("prCc", "0,0,255") + Attribute("unFs", "0") +
           Attribute("prFs", "0");
}

// Painted widgets, each 20 x 20, loaded from a layout into a 60 x 20 view.
class DynamicImageTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Red centre, blue frame, two rings, with white as the light colour and green as the dark
        // one. No frame size is given; the pixel test below shows that it is then 1.
        const std::string bevel = Attribute("unCc", "255,0,0") + Attribute("unFc", "0,0,255") + Attribute("unBs", "2") +
                                  Attribute("unBl", "255,255,255") + Attribute("unBd", "0,255,0");
        LoadResources({{"layouts/dynamic.xml", Layout(Item("iDbt", "push", "0,0", "20,20", Looks()) +
                                                      Item("iDck", "tick", "20,0", "20,20", Looks()) +
                                                      Item("iDim", "bevl", "40,0", "20,20", bevel))}});
        view = AddView(0, 0, 60, 20);
        ASSERT_TRUE(view->SetupChildsFromFile("dynamic.xml"));
        view->DoUpdate();
    }

    // The view lies at (0, 0) of the surface, so the same coordinates serve for mouse points and
    // for pixels.
    std::string At(long x, long y) { return Pixel(view->getViewBitmap(), x, y); }

    kivUiBitmapViewContainer* view = nullptr;
};

// Notes the text boxes drawn on it, in its coordinates.
class TextRecorder : public kivUbo
{
public:
    bool HasChilds() override { return true; }
    // Turns a call into one line of font code, flags, area, text and colour, such as "Helv 2
    // 14,8,34,28 Hi 1,2,3". The second rectangle is not recorded.
    void DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect&,
                     const kivText& content, const kivColor& colour) override
    {
        kivText rgb;
        colour.ToText(rgb);
        drawn.push_back(uitest::CodeText(font) + " " + std::to_string(flags) + " " + RectText(area) + " " +
                        content.c_text() + " " + rgb.c_text());
    }
    // Counts the request without drawing anything, so a test that uses this parent calls DoUpdate
    // itself.
    void Invalidate(const kivRect&) override { ++invalidated; }
    using kivUbo::Invalidate;

    std::vector<std::string> drawn;
    int invalidated = 0;
};
}

TEST_F(DynamicImageTest, AButtonOpensReleasedShowsThePressAndHitsOnIt)
{
    kivUbo* push = view->GetItemNamed(kivCode("push"));
    EXPECT_EQ(push->GetValue(), 0) << "opened";
    EXPECT_EQ(At(10, 10), kRed);
    surface->OnMouseDown(kivPoint(10, 10));
    EXPECT_EQ(At(10, 10), kBlue);
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"view"})) << "the hit comes with the press";
    // This point is outside both the button and the view. The button must keep the mouse while
    // pressed, or it would miss the release there and stay blue.
    surface->OnMouseDragged(kivPoint(50, 50));
    EXPECT_EQ(At(10, 10), kBlue) << "a drag changes nothing";
    surface->OnMouseUp(kivPoint(50, 50));
    EXPECT_EQ(At(10, 10), kRed);
    // Still the single hit from the press; neither the drag nor the release adds one.
    EXPECT_EQ(surface->hits.size(), 1u);
    EXPECT_EQ(view->GetFocus(), nullptr) << "the mouse is given back";
}

TEST_F(DynamicImageTest, ACheckBoxTogglesOnEveryPressAndNeverOnRelease)
{
    // Press and release alternate, and the expected look and value change only on the press lines.
    const struct
    {
        const char* step;
        bool press; // else release
        const char* shown;
        long value;
    } steps[] = {
        {"first press", true, kBlue, 1},
        {"first release", false, kBlue, 1},
        {"second press", true, kRed, 0},
        {"second release", false, kRed, 0},
    };
    kivUbo* tick = view->GetItemNamed(kivCode("tick"));
    EXPECT_EQ(tick->GetValue(), 0);
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        if (s.press)
            surface->OnMouseDown(kivPoint(30, 10));
        else
            surface->OnMouseUp(kivPoint(30, 10));
        EXPECT_EQ(At(30, 10), s.shown);
        EXPECT_EQ(tick->GetValue(), s.value);
    }
    // One entry for each of the two presses and none for the releases.
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"view", "view"}));
}

TEST_F(DynamicImageTest, ACheckBoxSetBeforeItOpensKeepsItsState)
{
    auto* box = new kivUiDynamicCheckBox;
    box->Dynamic();
    box->SetApplication(&app);
    // Set before opening, because OnOpen must not put the value back to 0.
    box->SetValue(1);
    box->OnOpen();
    EXPECT_EQ(box->GetValue(), 1);
    box->Exit();
}

// Frame 1 blue at x 40, then two rings: dark (green) left and bottom, light (white)
// top and right, the light drawn last at the corners they share.
TEST_F(DynamicImageTest, PaintsFrameBevelRingsAndCentre)
{
    // The widget covers x 40 to 59 and y 0 to 19. With a frame of 1 and two rings, x 41 and 42 are
    // dark, 43 to 56 centre, and 57 and 58 light. The corner (41, 18) stays green because two dark
    // sides meet there.
    const struct
    {
        long x, y;
        const char* colour;
    } pixels[] = {
        {40, 10, kBlue},  {59, 10, kBlue},  {50, 0, kBlue},   {50, 19, kBlue},  {41, 10, kGreen},
        {42, 10, kGreen}, {43, 10, kRed},   {50, 1, kWhite},  {50, 2, kWhite},  {50, 3, kRed},
        {58, 10, kWhite}, {57, 10, kWhite}, {56, 10, kRed},   {50, 18, kGreen}, {50, 17, kGreen},
        {41, 1, kWhite},  {58, 18, kWhite}, {41, 18, kGreen}, {50, 10, kRed},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(DynamicImageTest, BevelRingsStopAtTheMiddle)
{
    kivUbo* bevel = view->GetItemNamed(kivCode("bevl"));
    // Inside the frame 18 pixels remain, so nine rings from each side already meet in the middle.
    // The painting must stop there and not count on to two billion.
    EXPECT_TRUE(bevel->SetAttributeCStr(kivCode("unBs"), "2000000000"));
    // Light and dark are now both green, so the middle has one expected colour whichever side's
    // ring reaches it.
    bevel->SetAttributeCStr(kivCode("unBl"), "0,255,0");
    // The pixels are read right after this without a DoUpdate, so invalidating must repaint the
    // view's bitmap.
    bevel->Invalidate();
    EXPECT_EQ(At(50, 10), kGreen) << "rings fill the inside";
    EXPECT_EQ(At(40, 10), kBlue) << "the frame stays";
    // This is the last column of the check box next door, where a ring that spilled over to the
    // left would show.
    EXPECT_EQ(At(39, 10), kRed) << "the check box's look is untouched";
}

TEST_F(DynamicImageTest, EachLookDrawsTheWidgetTextWithItsOwnFontPlaceAndColour)
{
    auto* recorder = new TextRecorder;
    recorder->Dynamic();
    recorder->SetApplication(&app);
    recorder->SetSize(100, 100);
    kivUbo* image = recorder->CreateAndAdd(kivCode("iDim"), kivCode("imag"), 10, 10, 20, 20, 0, 0, "", true);
    // Failure is checked against the parent's dummy object and not against null.
    ASSERT_NE(image, recorder->GetDummy());
    const struct
    {
        // The pressed look gets neither font nor size, so the expected "Aria 1" in its line comes
        // from the defaults.
        const char* code;
        const char* value;
    } attributes[] = {{"unTf", "Helvetica"}, {"unTs", "2"}, {"unTp", "4,-2"},
                      {"unTc", "1,2,3"},     {"prTp", "7"}, {"prTc", "9,9,9"}};
    for (const auto& a : attributes)
        EXPECT_TRUE(image->SetAttributeCStr(kivText(a.code).ToSignature(), a.value)) << a.code;
    // Every attribute is in place but the text is still empty, so nothing may reach the recorder.
    image->DoUpdate();
    EXPECT_TRUE(recorder->drawn.empty()) << "no text, no text box";

    // Drops the count gathered while the widget was created and set up, leaving only what SetText
    // causes.
    recorder->invalidated = 0;
    image->SetText("Hi");
    EXPECT_GT(recorder->invalidated, 0) << "a new text redraws";
    image->DoUpdate();
    image->SetValue(1);
    image->DoUpdate();
    // The image covers 10,10 to 30,30. The offset "4,-2" moves that to 14,8,34,28, and the lone
    // "7" moves it sideways only, to 17,10,37,30. The size is unchanged in both.
    EXPECT_EQ(recorder->drawn, (std::vector<std::string>{"Helv 2 14,8,34,28 Hi 1,2,3", "Aria 1 17,10,37,30 Hi 9,9,9"}));
    recorder->Exit();
}

// Tiny widgets and odd attributes: whatever a layout gives, nothing is painted outside.
TEST_F(DynamicImageTest, EveryPaintedKindStaysInsideItsBounds)
{
    const struct
    {
        // One mixed set goes to every kind, and the results are not checked because a kind need
        // not know all of these codes. The negative sizes are there on purpose.
        const char* attribute;
        const char* value;
    } attributes[] = {{"unFs", "-5"},    {"unBs", "3"},  {"unBd", "0,255,0"}, {"unBl", "0,0,255"}, {"unCc", "0,0,0"},
                      {"unFc", "9,9,9"}, {"fdim", "-5"}, {"frof", "0,255,0"}, {"Fiof", "0,0,255"}, {"frnd", "1"},
                      {"fres", "1"},     {"frsd", "1"},  {"frov", "1"},       {"fram", "0,255,0"}, {"ligh", "0,0,255"}};
    const char* const kinds[] = {"iBde", "iDim", "iDbt", "iDck", "iDlv", "iDkn"};
    // Includes an empty widget, ones too small for their frame and rings, and long thin ones in
    // both directions. The longest ends at 8 + 40 = 48, which leaves a margin in the 60-pixel view
    // where stray paint can show.
    const kivPoint sizes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 40}, {40, 3}, {5, 5}};
    for (const char* kind : kinds)
        for (const kivPoint& size : sizes)
        {
            // A fresh view for each kind and size, so paint from one pass cannot be counted in the
            // next.
            kivUiBitmapViewContainer* canvas = AddView(0, 40, 60, 60);
            kivBitmap* bitmap = canvas->getViewBitmap();
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(size.h) + "x" + std::to_string(size.v));
            kivUbo* widget = canvas->CreateAndAdd(kivText(kind).ToSignature(), kivCode("widg"), 8, 8, size.h, size.v, 0,
                                                  0, "", true);
            for (const auto& a : attributes)
                widget->SetAttributeCStr(kivText(a.attribute).ToSignature(), a.value);
            widget->SetValue(0); // a knob's pointer slants down-left
            canvas->DoUpdate();
            // For the empty size this holds no pixel at all, so any paint whatever counts as
            // outside.
            const kivRect bounds(8, 8, 8 + size.h, 8 + size.v);
            // Counts pixels that lie outside the bounds and differ from the one at (0, 0). That
            // corner serves as the background sample, as the widget starts at (8, 8).
            long outside = 0;
            for (long y = 0; y < 60; ++y)
                for (long x = 0; x < 60; ++x)
                    outside +=
                        !bounds.contains(kivRect(x, y, x + 1, y + 1)) && Pixel(bitmap, x, y) != Pixel(bitmap, 0, 0);
            EXPECT_EQ(outside, 0);
            canvas->Exit();
        }
}
