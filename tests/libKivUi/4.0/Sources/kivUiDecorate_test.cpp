/*
 * Checks decorations that paint a fill and a frame over the children they contain. Each decoration
 * has an off look for value 0 and an on look for other values, set through four-letter attributes.
 * The main test walks a table: it builds a decoration, sets its value, updates the view and
 * samples pixels inside, on the edge of and outside the bounds. The remaining tests cover
 * redrawing on a value change and the container attributes that both decoration classes must keep
 * answering.
 */
#include "kivUiDecorate.h"

#include "WidgetTestObjects.h"
#include "kivUiSystemDecorate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace widgettest;

namespace
{
const char* const kChild = "255,0,0,255"; // the painted child under the decoration
const char* const kBlue = "0,0,255,255";
const char* const kGreen = "0,255,0,255";
const char* const kOutside = "0,0,0,255";

using Attributes = std::vector<std::pair<const char*, const char*>>;
using Pixels = std::vector<std::pair<kivPoint, const char*>>; // view coordinates

// A 20 x 20 decoration at (10, 10) of a 40 x 40 view, over a red child that fills it.
class DecorateTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        LoadResources({{"layouts/inner.xml", Layout(Item("pant", "pant", "0,0", "20,20"))}});
    }

    // Creates the view anew and leaves it in the fixture's view pointer, so a caller that adds
    // several decorations must Exit the old view first.
    kivUbo* AddDecoration(const Attributes& attributes)
    {
        view = AddView(0, 0, 40, 40);
        kivUbo* decoration = view->CreateAndAdd(kivCode("iBde"), kivCode("deco"), 10, 10, 20, 20, 0, 0, "", true);
        // The child fills the decoration completely, so red inside the bounds means that the
        // decoration painted nothing there.
        EXPECT_TRUE(decoration->SetAttributeCStr(kivCode("chil"), "inner.xml"));
        // Attributes are applied in the order given and a code may occur twice: one case sets frof
        // to green and then to an empty text, and the later one must win.
        for (const auto& [code, value] : attributes)
            decoration->SetAttributeCStr(kivText(code).ToSignature(), value);
        return decoration;
    }

    kivUiBitmapViewContainer* view = nullptr;
};
}

TEST_F(DecorateTest, PaintsTheLookOfItsValueOverItsChildren)
{
    // All four sides, 4 pixels wide. The bounds run from 10 to 29, so the frame covers 10 to 13
    // and 26 to 29 in both directions, and the child shows from 14 to 25.
    const Attributes wideFrame = {{"frof", "0,255,0"}, {"fdim", "4"}, {"frnd", "1"},
                                  {"frsd", "1"},       {"frov", "1"}, {"fres", "1"}};
    // The points lie in pairs on either side of each expected edge, so a frame one pixel too wide,
    // too narrow or misplaced fails. Of the side switches, frnd and fres together give top and
    // right, frsd gives the bottom and frov the left.
    const struct
    {
        const char* name;
        Attributes attributes;
        // Selects the look: 0 takes the off attributes, while 1 and 2 both take the on ones.
        long value;
        Pixels pixels;
    } cases[] = {
        {"an off fill covers the children", {{"Fiof", "0,0,255"}}, 0, {{{20, 20}, kBlue}, {{9, 20}, kOutside}}},
        {"an on decoration with only an off fill paints nothing", {{"Fiof", "0,0,255"}}, 1, {{{20, 20}, kChild}}},
        {"any value but 0 is on", {{"Fion", "0,255,0"}, {"Fiof", "0,0,255"}}, 2, {{{20, 20}, kGreen}}},
        {"a frame colour without sides draws no line",
         {{"frof", "0,255,0"}},
         0,
         {{{20, 10}, kChild}, {{10, 20}, kChild}, {{29, 20}, kChild}, {{20, 29}, kChild}}},
        {"a wide frame lies inside the bounds",
         wideFrame,
         0,
         {{{20, 10}, kGreen},
          {{20, 13}, kGreen},
          {{20, 14}, kChild},
          {{13, 20}, kGreen},
          {{14, 20}, kChild},
          {{26, 20}, kGreen},
          {{25, 20}, kChild},
          {{20, 26}, kGreen},
          {{20, 25}, kChild},
          {{29, 29}, kGreen},
          {{30, 20}, kOutside},
          {{20, 30}, kOutside}}},
        {"only the enabled sides",
         {{"frof", "0,255,0"}, {"frnd", "1"}, {"fres", "1"}},
         0,
         {{{20, 10}, kGreen}, {{29, 20}, kGreen}, {{20, 29}, kChild}, {{10, 20}, kChild}, {{28, 20}, kChild}}},
        {"the on look has its own colour and width",
         {{"frof", "0,0,255"}, {"fron", "0,255,0"}, {"fdon", "2"}, {"frsd", "1"}},
         1,
         {{{20, 29}, kGreen}, {{20, 28}, kGreen}, {{20, 27}, kChild}}},
        {"an empty colour text removes the frame",
         {{"frof", "0,255,0"}, {"frnd", "1"}, {"frof", ""}},
         0,
         {{{20, 10}, kChild}}},
        {"a frame wider than the widget fills it",
         {{"frof", "0,255,0"}, {"fdim", "999999999"}, {"frnd", "1"}},
         0,
         {{{20, 29}, kGreen}, {{20, 30}, kOutside}, {{9, 20}, kOutside}}},
        {"a negative width draws nothing",
         {{"frof", "0,255,0"}, {"fdim", "-3"}, {"frnd", "1"}},
         0,
         {{{20, 10}, kChild}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivUbo* decoration = AddDecoration(c.attributes);
        decoration->SetValue(c.value);
        // Brings the bitmap up to date after the attributes and value are set; the pixels are read
        // straight from it.
        view->DoUpdate();
        for (const auto& [point, colour] : c.pixels)
            EXPECT_EQ(Pixel(view->getViewBitmap(), point.h, point.v), colour) << point.h << "," << point.v;
        // Ends this case's view before the next one is added in the same place.
        view->Exit();
    }
}

TEST_F(DecorateTest, ANewValueRedrawsAtOnce)
{
    // Only the on look has a fill, so at value 0 the child remains visible.
    kivUbo* decoration = AddDecoration({{"Fion", "0,0,255"}});
    view->DoUpdate();
    EXPECT_EQ(Pixel(view->getViewBitmap(), 20, 20), kChild);
    // Forgets the invalidations from building and first drawing, so that whatever is recorded next
    // comes from the new value.
    surface->invalidated.clear();
    decoration->SetValue(1);
    // No DoUpdate stands between SetValue and this read: the change itself must repaint the
    // bitmap.
    EXPECT_EQ(Pixel(view->getViewBitmap(), 20, 20), kBlue);
    EXPECT_FALSE(surface->invalidated.empty());
    decoration->SetValue(0);
    // Going back to off must bring the child back, so the red underneath is painted again and not
    // just left covered.
    EXPECT_EQ(Pixel(view->getViewBitmap(), 20, 20), kChild);
}

// The container's own codes still reach it, and the decoration's are taken alike.
TEST_F(DecorateTest, BothKindsKeepTheirContainersAttributes)
{
    kivUbo* decoration = AddDecoration({});
    kivText value;
    EXPECT_TRUE(decoration->GetAttribute(kivCode("chil"), value));
    EXPECT_STREQ(value.c_text(), "inner.xml");
    // The child from the layout belongs to the decoration itself, not to the view around it.
    EXPECT_EQ(decoration->GetItemNamed(kivCode("pant"))->GetParent(), decoration);

    // Built by hand instead of through CreateAndAdd, so it has no parent and no native control. It
    // is ended through Exit below, without a delete.
    auto* made = new kivUiSystemDecorate;
    made->Dynamic();
    made->SetApplication(&app);
    kivUiSystemDecorate& pane = *made;
    EXPECT_EQ(pane.GetName(), kivCode("iSde"));
    EXPECT_TRUE(pane.SetAttributeCStr(kivCode("frof"), "0,255,0"));
    EXPECT_TRUE(pane.SetAttributeCStr(kivCode("chil"), "inner.xml"));
    // Set as a number but read back as text, so the attribute must convert between the two.
    pane.SetAttribute(kivCode("Grup"), 1L);
    EXPECT_TRUE(pane.GetAttribute(kivCode("chil"), value));
    EXPECT_STREQ(value.c_text(), "inner.xml");
    EXPECT_TRUE(pane.GetAttribute(kivCode("Grup"), value));
    EXPECT_STREQ(value.c_text(), "1");
    pane.SetValue(1); // without a native control: stored, nothing to redraw
    pane.Exit();
}
