/*
 * Plays presses, drags, releases and waits on a preset button and compares the codes the panel
 * receives: one for a recall, another for a store. The button sits in a group that takes its
 * children from a second layout, and the group's name determines both codes. A short click recalls
 * on release, while a press held for two seconds stores when the timer fires. Waits advance the
 * fixture's clock, so the timer fires without real time passing.
 */
#include "Widgets/vokePresetButton.h"

#include "Widgets/ClientWidgetsFixture.h"
#include "Widgets/vokePresetButtonGroup.h"
#include "Widgets/vokeUnclickableImage.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace
{
class PresetTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        ClientWidgetsFixture::SetUp();
        const std::string faces = Attribute("irOf", "preset.png") + Attribute("ipOf", "preset_down.png");
        BuildPanel(
            {{"images/preset.png", bitmaptest::Solid(40, 20, 0x808080FF)},
             {"images/preset_down.png", bitmaptest::Solid(40, 20, 0x404040FF)},
             {"images/lamp.png", bitmaptest::Solid(4, 4, 0x00FF00FF)},
             {"layouts/preset.xml", Layout(Item("iBbt", "butt", "0,0", "40,20", faces) +
                                           Item("iBim", "ligh", "2,2", "4,4", Attribute("irOf", "lamp.png")) +
                                           Item("iBim", "lig0", "8,2", "4,4", Attribute("irOf", "lamp.png")))},
             {"layouts/panel.xml", Layout(Item("iCon", "pre3", "10,10", "40,20", Attribute("chil", "preset.xml")))}},
            100, 50);
        group = Named<vokePresetButtonGroup>("pre3");
        ASSERT_NE(group, nullptr);
        // The button belongs to the group's own layout, so it is looked up in the group and not in
        // the panel.
        button = dynamic_cast<vokePresetButton*>(group->FindItemNamed(kivCode("butt")));
        ASSERT_NE(button, nullptr);
    }

    // The recalls and stores the panel received.
    std::vector<std::string> Reports()
    {
        std::vector<std::string> reports;
        // rfind with position 0 matches only at the start of the text, so this keeps codes
        // beginning with either prefix and drops other hits the panel recorded.
        for (const std::string& hit : panel->hits)
            if (hit.rfind("swP", 0) == 0 || hit.rfind("stP", 0) == 0)
                reports.push_back(hit);
        return reports;
    }

    vokePresetButtonGroup* group = nullptr;
    vokePresetButton* button = nullptr;
};

// One scripted action. A wait uses only the seconds, the mouse actions only the point, and
// whatever is left out defaults to zero.
struct Step
{
    char what; // 'd' down, 'm' drag, 'u' up, 'w' wait
    long x = 0, y = 0;
    double seconds = 0;
};
}

TEST_F(PresetTest, TheGroupMakesItsButtonAndTwoLampsTheMouseCannotHit)
{
    EXPECT_FALSE(group->FindItemNamed(kivCode("ligh"))->CanClick());
    EXPECT_NE(dynamic_cast<vokeUnclickableImage*>(group->FindItemNamed(kivCode("lig0"))), nullptr);
}

TEST_F(PresetTest, AShortClickRecallsAndATwoSecondPressStores)
{
    // The pointer's place when the timer fires decides: inside, or exactly on the far corner (40,
    // 20), it stores, and the release then adds nothing. Outside, nothing is stored and the press
    // remains an ordinary click, so coming back in and releasing there recalls. A release ends the
    // wait, which is why the cases that wait 3 s afterwards get no store.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> reports;
    } cases[] = {
        {"released inside after 0.5 s", {{'d', 5, 5}, {'w', 0, 0, 0.5}, {'u', 5, 5}, {'w', 0, 0, 3}}, {"swP3"}},
        {"held for exactly the timer period", {{'d', 5, 5}, {'w', 0, 0, 2.0}, {'u', 5, 5}}, {"stP3"}},
        {"held on the edge", {{'d', 5, 5}, {'m', 40, 20}, {'w', 0, 0, 2.0}, {'u', 40, 20}}, {"stP3"}},
        {"dragged out when the timer fires, released outside",
         {{'d', 5, 5}, {'m', 90, 5}, {'w', 0, 0, 2.5}, {'u', 90, 5}},
         {}},
        {"dragged out and back in, released inside",
         {{'d', 5, 5}, {'m', 90, 5}, {'w', 0, 0, 2.5}, {'m', 6, 6}, {'u', 6, 6}},
         {"swP3"}},
        {"released outside right after a drag inside: no store later",
         {{'d', 5, 5}, {'m', 6, 6}, {'u', 90, 5}, {'w', 0, 0, 3}},
         {}},
        {"every press reports anew",
         {{'d', 5, 5}, {'u', 5, 5}, {'d', 5, 5}, {'w', 0, 0, 2}, {'u', 5, 5}},
         {"swP3", "stP3"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one button and one panel, so old hits are cleared here and each script
        // must end with a release.
        panel->hits.clear();
        for (const Step& step : c.steps)
        {
            const kivPoint at(static_cast<int32_t>(step.x), static_cast<int32_t>(step.y));
            if (step.what == 'd')
                button->OnMouseDown(at);
            else if (step.what == 'm')
                button->OnMouseDragged(at);
            else if (step.what == 'u')
                button->OnMouseUp(at);
            else
                app.clock.Advance(step.seconds);
        }
        EXPECT_EQ(Reports(), c.reports);
        EXPECT_EQ(panel->GetFocus(), nullptr) << "every press ends with the mouse let go";
    }
}

TEST_F(PresetTest, TheReportedNamesFollowTheGroupsName)
{
    const struct
    {
        const char* group;
        const char* recall;
        const char* store;
    } names[] = {{"pre0", "swP0", "stP0"}, {"pre5", "swP5", "stP5"}};
    for (const auto& n : names)
    {
        // Codes are numbers, so adding a fixed offset rewrites the first three letters and leaves
        // the digit alone: the same offset turns 'pre0' into 'swP0' and 'pre5' into 'swP5'.
        const unsigned long code = widgettest::Code(n.group);
        EXPECT_EQ(uitest::CodeText(code + vokePresetButton::kRecallOffset), n.recall);
        EXPECT_EQ(uitest::CodeText(code + vokePresetButton::kStoreOffset), n.store);
    }
}
