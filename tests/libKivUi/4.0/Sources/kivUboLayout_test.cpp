/*
 * Builds object trees from layout text and checks what comes out: the order of creation steps, the
 * bounds, the names and the objects that must not survive. The helpers glue XML fragments
 * together, Build hands the text to the root, and the tests then read the tree, the journal of
 * hooks and the list of made objects. Each test starts from a fresh root named "root". At the end
 * the root must exit before the application, and the live-object count must then be back at zero.
 */
#include "UiTestApplication.h"
#include "kivUbo.h"
#include "kivXmlChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using namespace uitest;

// The body goes in unescaped after the kind, so callers can append positions, attributes or even a
// nested item list.
std::string Item(const std::string& name, const std::string& kind, const std::string& body = "")
{
    return "<item><name>" + name + "</name><kind>" + kind + "</kind>" + body + "</item>";
}

// Items start hidden, so a test adds this fragment wherever it needs a visible object.
std::string Visible()
{
    return "<attributes><attribute><name>visi</name><value>1</value></attribute></attributes>";
}

// Every layout made here is named "wind". As the fixture names the root "root", the root's
// signature tells whether a layout was applied.
std::string Layout(const std::string& items, const std::string& rootBody = "")
{
    return "<?xml version=\"1.0\"?>\n<kiv><content><name>wind</name>" + rootBody + "<itemslist>" + items +
           "</itemslist></content></kiv>";
}

class kivUboLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter is reached through a function and outlives a single test, so it is reset
        // before anything is made. A leak in one test then does not fail the next.
        LiveObjects() = 0;
        ASSERT_TRUE(app.Init());
        root = app.NewRoot();
        root->SetSignature(kivCode("root"));
    }
    void TearDown() override
    {
        root->Exit();
        app.Exit();
        EXPECT_EQ(LiveObjects(), 0) << "a tree object was not freed";
    }

    // Clears the journal so that it holds only the entries of this build. The list app.made is not
    // cleared, so a test that builds repeatedly has to clear it itself.
    bool Build(const std::string& layout)
    {
        app.journal.clear();
        return root->SetupFromText(kivText(layout.c_str()));
    }
    // Uses the lookup that answers null on a miss, not the one that answers a dummy, so a null
    // check really shows whether the item was built.
    kivUbo* Child(const char* name) { return root->FindItemNamed(kivText(name).ToSignature()); }

    UiTestApplication app;
    kivUbo* root = nullptr;
};

TEST_F(kivUboLayout, EachItemIsFullyMadeBeforeTheNextAndTheRootFinishesLast)
{
    // Only "one" is visible, which makes the two items differ in the last phase: the root's
    // aftercreate reaches "one" a second time and passes over "two".
    ASSERT_TRUE(Build(Layout(Item("one", "butn", Visible()) + Item("two", "butn"),
                             "<text>Title</text><size>300,200</size>" + Visible())));
    EXPECT_EQ(root->GetSignature(), kivCode("wind"));
    EXPECT_STREQ(root->GetText(), "Title");
    EXPECT_TRUE(root->GetDesignBounds().isEqual(0, 0, 300, 200));
    // The root takes its attributes and is created before any item exists. Each item then runs
    // init, attributes, create, aftercreate and open without a break, and the root's own
    // aftercreate closes the build.
    EXPECT_EQ(app.journal, (Journal{
                               "wind attribute visi 1", "wind create", "one init", "one attribute visi 1", "one create",
                               "one aftercreate", "one open", "two init", "two create", "two aftercreate", "two open",
                               "wind aftercreate",
                               "one aftercreate", // only the visible child gets the second one
                           }));
    EXPECT_EQ(app.made, (std::vector<std::string>{"butn/one", "butn/two"}));
}

TEST_F(kivUboLayout, BoundsFollowTheFirstRuleThatApplies)
{
    struct Case
    {
        const char* name;
        std::string body;
        // Given as left, top, right, bottom, while the layout text gives a position and a width
        // and height: position 3,4 with size 10,20 becomes 3,4,13,24.
        kivRect expected;
    } cases[] = {
        {"position and size", "<position>3,4</position><size>10,20</size>", {3, 4, 13, 24}},
        {"relative and size after the sibling",
         "<relativeposition>0,30</relativeposition><size>100,20</size>",
         {10, 70, 110, 90}},
        {"position alone keeps the size", "<position>12,7</position>", {12, 7, 12, 7}},
        {"relative alone", "<relativeposition>-5,5</relativeposition>", {5, 45, 5, 45}},
        {"size alone", "<size>8,9</size>", {0, 0, 8, 9}},
        {"position wins over relative",
         "<position>1,2</position><relativeposition>50,50</relativeposition>",
         {1, 2, 1, 2}},
        {"numbers that do not parse are 0", "<position>x, 6</position><size>7</size>", {0, 6, 7, 6}},
        {"none", "", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A relative position is added to the top-left corner of the previous sibling. With the
        // sibling at 10,40, an offset of 0,30 gives 10,70, and size 100,20 then ends at 110,90.
        const std::string sibling = Item("sib", "butn", "<position>10,40</position><size>1,1</size>");
        ASSERT_TRUE(Build(Layout(sibling + Item("test", "butn", c.body))));
        kivUbo* made = Child("test");
        ASSERT_NE(made, nullptr);
        // A number that is missing counts as 0 like one that does not parse: position "x, 6" with
        // size "7" gives left 0, top 6, width 7 and height 0, so 0,6,7,6.
        const kivRect& b = made->GetGloBounds();
        EXPECT_TRUE(b.isEqual(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom))
            << b.left << "," << b.top << "," << b.right << "," << b.bottom;
        EXPECT_TRUE(made->GetLocBounds().isEqual(0, 0, b.width(), b.height()));
        // All cases share one root. Without this the next build would add a second "test" beside
        // the old one and the lookup by name could answer the wrong object.
        root->ChildsRemoveAll();
    }
}

TEST_F(kivUboLayout, TheFirstItemPlacesRelativeToTheParentsOrigin)
{
    // No sibling comes before this item, so the offset 5,5 counts from 0,0 and size 2,2 ends at
    // 7,7.
    ASSERT_TRUE(Build(Layout(Item("firs", "butn", "<relativeposition>5,5</relativeposition><size>2,2</size>"))));
    EXPECT_TRUE(Child("firs")->GetGloBounds().isEqual(5, 5, 7, 7));
}

TEST_F(kivUboLayout, OnlyAPositionGoesThroughSetBounds)
{
    ASSERT_TRUE(Build(Layout(Item("pos", "butn", "<position>12,7</position>") +
                             Item("size", "butn", "<position>1,1</position><size>5,5</size>"))));
    // The item with a position alone has no width or height, so its single redraw request covers
    // an empty area. The item that also has a size must not log a request at all.
    EXPECT_EQ(std::count(app.journal.begin(), app.journal.end(), "pos invalidate 0,0,0,0"), 1);
    for (const std::string& entry : app.journal)
        EXPECT_EQ(entry.find("size invalidate"), std::string::npos) << entry;
}

TEST_F(kivUboLayout, ItemsThatCannotBeMadeOrAreRefusedAreSkippedAndFreed)
{
    // Neither "nil" nor "bmp" ends up as a child. "ok" still gets index 0, which shows that
    // skipped items leave no gap in the numbering.
    ASSERT_TRUE(Build(Layout(Item("nil", "none") + Item("bmp", "bmap") + Item("ok", "butn") +
                             Item("box", "cont", "<itemslist>" + Item("deep", "butn") + "</itemslist>"))));
    EXPECT_EQ(root->GetCount(), 2);
    EXPECT_NE(Child("ok"), nullptr);
    EXPECT_EQ(Child("ok")->GetIndex(), 0);
    // An item list inside an item is left to the object it describes.
    EXPECT_EQ(Child("box")->GetCount(), 0);

    // A plain object refuses children: the objects made for them are freed at once.
    const int before = LiveObjects();
    // The chunk and the layout string are temporaries that live until the end of this full
    // expression, so the description stays valid for the whole call but must not be kept after it.
    Child("ok")->SetupChildsFromDescription(
        kivXmlChunk().get(Layout(Item("a", "butn")).c_str()).chunkOf("kiv").chunkOf("content"));
    EXPECT_EQ(Child("ok")->GetCount(), 0);
    EXPECT_EQ(LiveObjects(), before);
}

TEST_F(kivUboLayout, ValuesAreTrimmedCodesCutAndHiddenIsTheDefault)
{
    // The attribute name has more than four characters and the value is wrapped in blanks and a
    // line break. The code must be cut to "visi" and the value still read as 1.
    const std::string attributes = "<attributes><attribute><name>visiXYZ</name><value>  1 \n</value></attribute>"
                                   "</attributes>";
    ASSERT_TRUE(
        Build(Layout(Item("longname", "butn", "<text>\n   spaced   </text>" + attributes) + Item("hide", "butn") +
                     Item("word", "butn",
                          "<attributes><attribute><name>visi</name><value>yes</value></attribute>"
                          "</attributes>"))));
    // "longname" is found under its first four characters.
    kivUbo* cut = Child("long");
    ASSERT_NE(cut, nullptr);
    EXPECT_STREQ(cut->GetText(), "spaced");
    EXPECT_TRUE(cut->IsVisible());
    EXPECT_FALSE(Child("hide")->IsVisible());
    // "yes" is not a number, so the attribute does not make the object visible.
    EXPECT_FALSE(Child("word")->IsVisible());
    EXPECT_STREQ(Child("hide")->GetText(), "");
}

TEST_F(kivUboLayout, MalformedLayoutsBuildNothing)
{
    // A sound item stands in front of most of the damage. A reader that built while it was still
    // parsing would leave this item behind, and the checks below would see it.
    const std::string good = Item("one", "butn");
    struct Case
    {
        const char* name;
        // The cut case drops five of the six characters of the closing kiv tag and leaves a lone
        // "<". The value 3000000000 lies above 2147483647, the largest signed 32-bit number.
        std::string text;
    } cases[] = {
        {"item not closed", Layout(good + "<item><name>two</name><kind>butn</kind>")},
        {"tags crossed", Layout(good + "<item><name>two</kind></name></item>")},
        {"cut inside a tag", Layout(good).substr(0, Layout(good).size() - 5)},
        {"no content", "<kiv><itemslist>" + good + "</itemslist></kiv>"},
        {"size out of range", Layout(good, "<size>3000000000,10</size>")},
        {"position out of range", Layout(good + Item("two", "butn", "<position>70337063890</position>"))},
        {"empty", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Build does not clear this list, so the check for an empty one needs it cleared here.
        app.made.clear();
        EXPECT_FALSE(Build(c.text));
        EXPECT_TRUE(app.made.empty());
        EXPECT_TRUE(app.journal.empty());
        EXPECT_EQ(root->GetCount(), 0);
        // The old name shows that the root was not touched either: a refused layout changes
        // nothing, not just no children.
        EXPECT_EQ(root->GetSignature(), kivCode("root"));
    }
}

// Not damage: an item without kind is what the factory makes for kind 0, an attribute
// without name one of code 0.
TEST_F(kivUboLayout, AnItemWithoutKindAndAnAttributeWithoutNameStillBuild)
{
    // The first item carries a nameless attribute, the second has no kind. The width of 20 shows
    // that the item without a kind still gets its size.
    ASSERT_TRUE(Build(Layout(Item("one", "butn", "<attributes><attribute><value>1</value></attribute></attributes>") +
                             "<item><name>two</name><size>20,10</size></item>")));
    EXPECT_EQ(root->GetCount(), 2);
    ASSERT_NE(Child("one"), nullptr);
    kivUbo* two = Child("two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetWidth(), 20);
}

TEST_F(kivUboLayout, ChildLayoutsComeFromTheResources)
{
    auto& layouts = app.Resources()->layouts;
    layouts["pane.xml"] = Layout(Item("one", "butn") + Item("two", "butn"), "<size>40,30</size>");
    // Sound XML without a content element. Loading it as a child layout succeeds and adds nothing,
    // which differs from a torn file, where the load fails.
    layouts["bare.xml"] = "<kiv><other/></kiv>";
    layouts["torn.xml"] = Layout(Item("one", "butn") + "<item>");

    kivUbo* pane = root->CreateAndAdd(kivCode("cont"), kivCode("pane"), 0, 0, 10, 10, 0, 0, "", true);
    EXPECT_FALSE(pane->SetupChildsFromFile(nullptr));
    EXPECT_FALSE(pane->SetupChildsFromFile(""));
    EXPECT_FALSE(pane->SetupChildsFromFile("missing.xml"));
    EXPECT_FALSE(pane->SetupChildsFromFile("torn.xml"));
    EXPECT_TRUE(pane->SetupChildsFromFile("bare.xml"));
    // The torn layout begins with a good item, yet the count is still 0: the whole text is checked
    // before a child is made.
    EXPECT_EQ(pane->GetCount(), 0);

    EXPECT_TRUE(pane->SetupChildsFromFile("pane.xml"));
    EXPECT_EQ(pane->GetCount(), 2);
    // The pane was made 10 x 10. Its design bounds come from the layout's size of 40,30.
    EXPECT_TRUE(pane->GetDesignBounds().isEqual(0, 0, 40, 30));
    EXPECT_EQ(pane->GetSignature(), kivCode("pane")) << "a child layout does not rename its holder";

    // Loaded as an object's own layout, the same text does rename the object to "wind".
    EXPECT_TRUE(root->SetupFromLayout("pane.xml"));
    EXPECT_EQ(root->GetSignature(), kivCode("wind"));
    EXPECT_FALSE(root->SetupFromLayout("torn.xml"));
}

TEST_F(kivUboLayout, AHolderThatLoadsItsOwnLayoutIsFilledBeforeTheNextSibling)
{
    // The second inner item is placed from the first: 3,3 plus 0,10 gives 3,13, and size 4,4 ends
    // at 7,17. The holder's own place at 50,50 does not enter into it.
    app.Resources()->layouts["inner.xml"] =
        Layout(Item("in1", "butn", "<position>3,3</position><size>4,4</size>") +
               Item("in2", "butn", "<relativeposition>0,10</relativeposition><size>4,4</size>"));
    ASSERT_TRUE(
        Build(Layout(Item("box", "nest", "<position>50,50</position><size>20,20</size>") + Item("next", "butn"))));
    Journal creates;
    // The leading blank matters: " create" does not match "aftercreate", so those entries stay out
    // of the comparison.
    for (const std::string& entry : app.journal)
        if (entry.find(" create") != std::string::npos || entry.find(" open") != std::string::npos)
            creates.push_back(entry);
    // The inner items appear between the holder's create and its open, and "next" starts only
    // after the holder has opened.
    EXPECT_EQ(creates, (Journal{"wind create", "box create", "in1 create", "in1 open", "in2 create", "in2 open",
                                "box open", "next create", "next open"}));
    kivUbo* box = Child("box");
    EXPECT_EQ(box->GetCount(), 2);
    // The explicit zero fills the three-letter name up to four characters. GetItemNamed answers a
    // dummy on a miss, so a wrong code would show up as wrong bounds.
    EXPECT_TRUE(box->GetItemNamed(kivCode("in2\0"))->GetGloBounds().isEqual(3, 13, 7, 17));
    EXPECT_EQ(root->GetCount(), 2);
}

TEST_F(kivUboLayout, CreateAndAddRunsTheChildAndShowsItWhenAsked)
{
    app.journal.clear();
    // The four numbers after the name are left, top, width and height, so 1,2,3,4 gives the bounds
    // 1,2,4,6. Then come family group, family index, text and whether to show the object.
    kivUbo* made = root->CreateAndAdd(kivCode("behv"), kivCode("made"), 1, 2, 3, 4, 6, 7, "hello", true);
    EXPECT_EQ(made->GetSignature(), kivCode("made"));
    EXPECT_TRUE(made->GetGloBounds().isEqual(1, 2, 4, 6));
    EXPECT_EQ(made->GetFamilyGroup(), 6);
    EXPECT_EQ(made->GetFamilyIndex(), 7);
    EXPECT_STREQ(made->GetText(), "hello");
    EXPECT_TRUE(made->IsVisible());
    EXPECT_EQ(app.journal.front(), "made init");
    // A kind that cannot be made answers the parent's dummy and not null, so callers can go on
    // using the result.
    EXPECT_EQ(root->CreateAndAdd(kivCode("none"), kivCode("nope"), 0, 0, 1, 1, 0, 0, "", true), root->GetDummy());
}
}
