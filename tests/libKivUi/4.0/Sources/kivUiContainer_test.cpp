/*
 * Checks containers that fill themselves from a layout named in their chil attribute. The first
 * fixture loads a panel with two kinds of container sharing one row layout, then tests attributes,
 * child positions and how presses pass through. The second builds layouts that refer back to
 * themselves or nest very deep, and checks both the resulting depth and the printed refusal.
 * Presses are sent to the surface, which passes them down and records the hits that climb back up.
 */
#include "kivUiContainer.h"

#include "WidgetTestObjects.h"
#include "kivUiBehaviour.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace widgettest;

namespace
{
// Lists the codes of the direct children in index order, so a test can check both which ones exist
// and their sequence.
std::vector<std::string> ChildNames(kivUbo* parent)
{
    std::vector<std::string> names;
    for (long i = 0; i < parent->GetCount(); ++i)
        names.push_back(CodeText(parent->GetItemIndex(i)->GetSignature()));
    return names;
}

class UiContainerTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        LoadResources({
            {"layouts/panel.xml", Layout(Item("iCon", "list", "10,20", "100,50", Attribute("chil", "row.xml")) +
                                         Item("iBco", "pict", "0,80", "100,50", Attribute("chil", "row.xml")))},
            {"layouts/row.xml",
             Layout(Item("iBbt", "okay", "0,0", "20,10", Attribute("irOf", "up.png") + Attribute("ipOf", "down.png")) +
                    Item("pant", "name", "20,0", "60,10"))},
            {"images/up.png", bitmaptest::Solid(20, 10, 0xFF0000FF)},
            {"images/down.png", bitmaptest::Solid(20, 10, 0x00FF00FF)},
            {"layouts/more.xml", Layout(Item("pant", "more", "0,10", "20,10"))},
        });
    }

    // The expectation inside does not stop the test, and the cast gives null when the item is
    // absent or of another type, so callers assert the result before using it.
    kivUiContainer* LoadPanel()
    {
        EXPECT_TRUE(surface->SetupChildsFromFile("panel.xml"));
        return dynamic_cast<kivUiContainer*>(surface->FindItemNamed(kivCode("list")));
    }
};
}

TEST_F(UiContainerTest, ItsChildrenComeFromTheLayoutItNames)
{
    ASSERT_NE(LoadPanel(), nullptr);
    for (const char* name : {"list", "pict"})
    {
        SCOPED_TRACE(name);
        kivUbo* container = surface->GetItemNamed(kivText(name).ToSignature());
        EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"okay", "name"}));
        // The item sits at 20 in the row layout. For the list, itself at 10, the answer is still
        // 20 and not 30, so these bounds count from the container.
        EXPECT_EQ(container->GetItemNamed(kivCode("name"))->GetGloBounds().left, 20);
        kivText value;
        EXPECT_TRUE(container->GetAttribute(kivCode("chil"), value));
        EXPECT_STREQ(value.c_text(), "row.xml");
        container->EnumerateAttributeNames(value);
        EXPECT_STREQ(value.c_text(), "chil,visi,enab");
        // Setting the attribute again adds the new layout's children behind the present ones; it
        // does not replace them.
        EXPECT_TRUE(container->SetAttributeCStr(kivCode("chil"), "more.xml"));
        EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"okay", "name", "more"}))
            << "named after creation: added at once";
        // A layout that cannot be found leaves the three children as they are. The return value is
        // left open here.
        container->SetAttributeCStr(kivCode("chil"), "missing.xml");
        EXPECT_EQ(container->GetCount(), 3);
    }
}

TEST_F(UiContainerTest, WhileInactiveNoPressReachesItsChildren)
{
    kivUiContainer* list = LoadPanel();
    ASSERT_NE(list, nullptr);
    kivUiBehaviour* button = list->GetItemNamed(kivCode("okay"))->GetBehaviour();
    ASSERT_NE(button, nullptr);
    // The press below lands on the button, but the inactive container must stop it on the way
    // down.
    list->SetActive(false);
    EXPECT_FALSE(list->IsContainerActive());
    surface->OnMouseDown(kivPoint(15, 25)); // on the button at (5, 5) of the list
    EXPECT_FALSE(button->GetClicked());
    list->SetActive(true);
    surface->OnMouseDown(kivPoint(15, 25));
    EXPECT_TRUE(button->GetClicked());
    surface->OnMouseUp(kivPoint(15, 25));
    EXPECT_FALSE(button->GetClicked());
    // Exactly one entry also proves that the press made while inactive left no hit behind. The
    // name recorded is that of the container, not of the button inside it.
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"list"})) << "the hit climbs through the container";
}

namespace
{
// Containers whose child layouts lead back to themselves, or down a chain of 40.
class ChildLayoutCycleTest : public WidgetFixture
{
protected:
    // Longer than the permitted nesting of 32, so the chain is cut off well before its last
    // layout, which names a file that is not provided.
    static constexpr int kChain = 40;

    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The second ring layout also has a plain item after its container. Depth follows first
        // children only, so that item does not disturb the count.
        std::map<std::string, std::string> files = {
            {"layouts/self.xml", Holder("self.xml")},
            {"layouts/ring-a.xml", Holder("ring-b.xml")},
            {"layouts/ring-b.xml", Holder("ring-a.xml") + Item("pant", "name", "0,0", "20,10")},
        };
        for (int i = 0; i < kChain; ++i)
            files["layouts/chain" + std::to_string(i) + ".xml"] = Holder("chain" + std::to_string(i + 1) + ".xml");
        LoadResources(files);
    }

    static std::string Holder(const std::string& child)
    {
        return Layout(Item("iCon", "list", "0,0", "100,50", Attribute("chil", child)));
    }

    // Levels of 'list' containers under the surface, each the first child of the one above.
    int Depth()
    {
        int depth = 0;
        // The walk ends at a container without children, which is what a refused child layout
        // leaves behind.
        for (kivUbo* at = surface; at->GetCount() > 0 && at->GetItemIndex(0)->GetSignature() == kivCode("list");
             at = at->GetItemIndex(0))
            ++depth;
        return depth;
    }
};
}

TEST_F(ChildLayoutCycleTest, ALayoutThatHoldsItselfOrNestsTooDeepIsRefusedAndTheRestBuilds)
{
    const struct
    {
        const char* layout;
        // Containers expected before the refusal. For ring-a.xml, the first comes from ring-a and
        // the second from ring-b, whose request for ring-a is then refused. For the chain, chain0
        // to chain31 give 32.
        int depth;
        const char* said;
    } cases[] = {
        {"self.xml", 1, "Layout refused: child layout self.xml holds itself (self.xml > self.xml)"},
        {"ring-a.xml", 2,
         "Layout refused: child layout ring-a.xml holds itself (ring-a.xml > ring-b.xml > ring-a.xml)"},
        // Also shows that the refusals before left no layout marked as building.
        {"chain0.xml", 32, "Layout refused: child layouts nest deeper than 32 (chain0.xml > chain1.xml > "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.layout);
        // Clears what the previous case built, since loading adds to the children already there
        // and Depth would follow the old ones.
        surface->ChildsRemoveAll();
        testing::internal::CaptureStdout();
        // Loading still reports success: a refusal deeper down only leaves that one container
        // empty.
        EXPECT_TRUE(surface->SetupChildsFromFile(c.layout));
        const std::string said = testing::internal::GetCapturedStdout();
        // Only the beginning of the message is compared, so the chain case need not spell out
        // every layout in the path.
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(Depth(), c.depth);
    }
}
