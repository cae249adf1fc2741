/*
 * Checks how kivUbo objects take and report attributes under four-letter codes: as text, as a
 * number, and by the name of a child. The fixture builds an application with a root and two
 * children; the tests set attributes on them and compare the getters with the application's
 * journal. That journal is shared by the objects and their behaviour, so its line order shows
 * which of them a call reached first, and it has to be emptied before the calls under test.
 */
#include "UiTestApplication.h"
#include "kivUbo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace uitest;

class kivUboAttributes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = app.NewRoot();
        // The second code is the name under which the journal and SetItemNameAttribute know the
        // object.
        plain = root->CreateAndAdd(kivCode("butn"), kivCode("plai"), 0, 0, 10, 10, 0, 0, "start", false);
        behaved = root->CreateAndAdd(kivCode("behv"), kivCode("behv"), 0, 0, 10, 10, 0, 0, "", false);
        // Emptied last, so that the journal a test compares holds nothing from building the tree.
        app.journal.clear();
    }
    void TearDown() override
    {
        root->Exit();
        app.Exit();
    }

    UiTestApplication app;
    kivUbo* root = nullptr;
    kivUbo* plain = nullptr;
    kivUbo* behaved = nullptr;
};

TEST_F(kivUboAttributes, TextFormSetsTextsOrEndsInTheNumericForm)
{
    // The number is read from the front of the text: leading blanks are skipped, "-2x" ends at the
    // x and gives -2, and "yes" gives 0. A value other than 0 shows the object. The codes text and
    // titl are used up by the text form, so no numeric call follows them.
    struct Case
    {
        const char* code;
        const char* value;
        const char* text;    // the object's text afterwards
        bool visible;        // afterwards
        const char* numeric; // the numeric call that followed, "" for none
    } cases[] = {
        {"text", "Hello", "Hello", false, ""},
        {"titl", "Title", "Title", false, ""},
        {"visi", "1", "start", true, "plai attribute visi 1"},
        {"visi", " 1", "start", true, "plai attribute visi 1"},
        {"visi", "-2x", "start", true, "plai attribute visi -2"},
        {"visi", "yes", "start", false, "plai attribute visi 0"},
        {"zzzz", "42", "start", false, "plai attribute zzzz 42"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.code) + "=" + c.value);
        plain->SetText("start");
        // Rows share one object, so each starts hidden again; otherwise "yes" would find it still
        // visible from "-2x".
        plain->SetVisible(false, false);
        app.journal.clear();
        EXPECT_TRUE(plain->SetAttribute(kivText(c.code).ToSignature(), kivText(c.value)));
        EXPECT_STREQ(plain->GetText(), c.text);
        EXPECT_EQ(plain->IsVisible(), c.visible);
        // An empty numeric column means an empty journal, not a journal with one empty line.
        EXPECT_EQ(app.journal, std::string(c.numeric).empty() ? Journal{} : Journal{c.numeric});
    }
}

TEST_F(kivUboAttributes, NumericFormSetsBaseFieldsAndAlwaysReachesTheBehaviour)
{
    behaved->SetAttribute(kivCode("fain"), 3L);
    behaved->SetAttribute(kivCode("fagr"), 2L);
    behaved->SetAttribute(kivCode("exhm"), 1L);
    behaved->SetAttribute(kivCode("text"), 5L);
    behaved->SetAttribute(kivCode("uMax"), 250L);
    EXPECT_EQ(behaved->GetFamilyIndex(), 3);
    EXPECT_EQ(behaved->GetFamilyGroup(), 2);
    EXPECT_TRUE(behaved->GetEveryHit());
    EXPECT_STREQ(behaved->GetText(), "") << "the numeric form never sets the text";
    // Each call gives two lines, the object's before its behaviour's, even for text 5, which
    // changes no base field.
    EXPECT_EQ(app.journal,
              (Journal{"behv attribute fain 3", "behaviour fain 3", "behv attribute fagr 2", "behaviour fagr 2",
                       "behv attribute exhm 1", "behaviour exhm 1", "behv attribute text 5", "behaviour text 5",
                       "behv attribute uMax 250", "behaviour uMax 250"}));
    auto* behaviour = dynamic_cast<RecordingBehaviour*>(behaved->GetBehaviour());
    ASSERT_NE(behaviour, nullptr);
    // 250 / 100 = 2.5.
    EXPECT_FLOAT_EQ(behaviour->userMax, 2.5f) << "user ranges come in hundredths";
}

TEST_F(kivUboAttributes, ABehaviourThatTakesATextCodeEndsIt)
{
    EXPECT_TRUE(behaved->SetAttribute(kivCode("bTxt"), kivText("abc")));
    // No numeric line may follow here, unlike the unknown code zzzz above, which falls through to
    // the numeric form.
    EXPECT_EQ(app.journal, (Journal{"behaviour text bTxt abc"}));
}

TEST_F(kivUboAttributes, MagnetCodesStoreTheAnchorIdPlusOne)
{
    // The rows run on one object without a reset, so each also checks that the other magnet keeps
    // its value: the second row still expects the top left magnet of the first. The value 0 clears
    // the named magnet.
    struct Case
    {
        const char* code;
        long value;
        int topLeft;
        int bottomRight;
    } cases[] = {
        {"mgTL", 3, kivRectCornerBottomRight, kivRectCornerNone},
        {"mgBR", 9, kivRectCornerBottomRight, kivRectCornerCentre},
        {"mgTL", 0, kivRectCornerNone, kivRectCornerCentre},
        {"mgBR", 1, kivRectCornerNone, kivRectCornerTopLeft},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
        plain->SetAttribute(kivText(c.code).ToSignature(), c.value);
        EXPECT_EQ(plain->GetTopLeftMagnet().id, c.topLeft);
        EXPECT_EQ(plain->GetBottomRightMagnet().id, c.bottomRight);
    }
}

TEST_F(kivUboAttributes, GetAttributeReportsOnlyTheBaseCodes)
{
    plain->SetupFamily(-4, 12);
    plain->SetText("caption");
    struct Case
    {
        const char* code;
        bool known;
        const char* text;
    } cases[] = {
        {"fagr", true, "-4"}, {"fain", true, "12"}, {"text", true, "caption"},
        {"visi", true, "0"},  {"titl", false, ""},  {"exhm", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // Filled beforehand, because an unknown code has to empty the text as well as return
        // false.
        kivText out("left over");
        EXPECT_EQ(plain->GetAttribute(kivText(c.code).ToSignature(), out), c.known);
        EXPECT_STREQ(out.c_text(), c.text);
    }
    plain->Show();
    kivText out;
    plain->GetAttribute(kivCode("visi"), out);
    EXPECT_STREQ(out.c_text(), "1");
}

TEST_F(kivUboAttributes, NamedAttributesReachTheChildOrTheDummy)
{
    root->SetItemNameAttribute(kivCode("plai"), kivCode("fain"), 8);
    // No child is named miss, so the 9 must land in the root's dummy and leave the 8 in plain.
    root->SetItemNameAttribute(kivCode("miss"), kivCode("fain"), 9);
    EXPECT_EQ(plain->GetFamilyIndex(), 8);
    EXPECT_EQ(root->GetDummy()->GetFamilyIndex(), 9);
    EXPECT_TRUE(plain->SetAttributeCStr(kivCode("text"), "from C"));
    EXPECT_STREQ(plain->GetText(), "from C");
}
}
