/*
 * Shows one person in the profile pane and checks the group boxes, the upload of changed groups on
 * going back, and the quick administration panel that edits the lists of a channel. The tests
 * drive the pane with window commands and button hits, then compare the calls recorded by the
 * fixture's engine, its settings and the window items. Requests to the service run as tasks, so a
 * test waits for Uploading() or Administering() before it looks at an outcome. Tests about a slow
 * service close the engine's stall first, act while the answer is held back, and open it again.
 */
#include "Windows/People/PeopleWindowFixture.h"

#include "Windows/People/QuickAdministration.h"
#include "kivUiBitmapImage.h"
#include "kivWindowKeys.h"

#include <gtest/gtest.h>

#include <functional>

using namespace windowtest;
using VokeriApplication::PeoplePane;
using VokeriApplication::PeoplePane_profile;
using VokeriApplication::QuickAdministration;

namespace
{
// The person shown unless a test passes another number. Expected calls such as
// "GroupsAddGroupUserID(3, 13)" spell the number out, so a change here has to be made in those
// strings too.
constexpr int kPerson = 13;

class PeoplePaneProfileTest : public PeopleWindowFixture
{
protected:
    // Administrator rights are the default because the quick administration does not open without
    // them; tests about rights set their own. The number display returns in the panel's title,
    // "Quick administration 12.34".
    void SetUp() override
    {
        PeopleWindowFixture::SetUp();
        engine().channel.numberdisplay = "12.34";
        engine().permission.isAdmin = true;
    }
    // Clearing comes last, so that counts start with what the test itself does and not with the
    // calls made while the window opened. Groups and administration settings are often filled in
    // before this call and must outlast it.
    void ShowPerson(int id = kPerson)
    {
        OpenWindow();
        profile->OnCommand(kivCode("reft"), static_cast<unsigned long>(id), nullptr);
        engine().Clear();
    }
    long Box(int k) { return profile->GetItemNameValue(PeoplePane_profile::BoxCode(k)); }
    // The flipped value is set before the hit is reported, so the pane's handler finds the new
    // state. Setting the value alone would not set off reactions such as the exclusion between
    // boxes 0 and 1.
    void HitBox(int k)
    {
        kivUbo* box = profile->GetItemNamed(PeoplePane_profile::BoxCode(k));
        box->SetValue(box->GetValue() ? 0 : 1);
        box->OnHit();
    }
    // Back to the people, where the strip arrives five ticks later; the upload answered.
    void GoBack()
    {
        Hit(profile, "back");
        Pass(5 * PeoplePane::kTickSeconds);
        // The wait has to follow the five ticks: the upload starts only when the strip has
        // arrived, so there would be nothing to wait for earlier.
        AwaitTask(profile->Uploading());
    }
    kivUbo* Quick() { return profile->GetItemNamed(kivCode("quik")); }
    kivUbo* QuickBox(const char* name) { return Quick()->GetItemNamed(Code(name)); }
    // The cast to a reference throws std::bad_cast if the item is of another type, so a changed
    // layout fails the test instead of giving a wrong answer.
    bool Enabled(const char* name) { return dynamic_cast<kivUiBitmapImage&>(*QuickBox(name)).IsEnabled(); }
    // The buttons, and the service's answers taken.
    void OpenQuick()
    {
        Hit(profile, "qkop");
        AwaitTask(profile->Administering());
    }
    void Apply()
    {
        Hit(Quick(), "aply");
        AwaitTask(profile->Administering());
    }
    static bool ButtonOn(kivUbo* parent, const char* name)
    {
        return kivWindowKeys::IsActiveButton(*parent->GetItemNamed(Code(name)));
    }
    // The order repi, lipe, noad is that of the expected tables and of
    // QuickAdministration::EditableLists; the results are compared by position.
    std::vector<bool> Editable()
    {
        std::vector<bool> editable;
        for (const char* name : {"repi", "lipe", "noad"})
            editable.push_back(Enabled(name));
        return editable;
    }
};
}

TEST_F(PeoplePaneProfileTest, ShowsThePersonAndTheGroupsWithBoxes)
{
    // The boxes start at the third group: groups[2] fills box 0 and groups[4] fills box 2, which
    // gives the values 1, 0, 1 expected below.
    engine().groups[4].users = {kPerson};
    engine().groups[2].users = {kPerson};
    ShowPerson();
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("titl"))), "User profile");
    EXPECT_EQ(Text(profile->GetItemNamed(kivCode("usna"))), "Bob");
    EXPECT_EQ((std::vector<long>{Box(0), Box(1), Box(2), Box(3), Box(4), Box(5), Box(6)}),
              (std::vector<long>{1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Text(profile->GetItemNamed(PeoplePane_profile::LabelCode(0))), "Friends");
    EXPECT_EQ(Text(profile->GetItemNamed(PeoplePane_profile::LabelCode(5))), "Group D");
    EXPECT_EQ(Text(profile->GetItemNamed(PeoplePane_profile::LabelCode(6))), "Group E") << "past the sixth box";
    // Seven groups have a box here, so boxes 0 to 6 are visible and the rest are present in the
    // layout but hidden, together with their labels.
    for (int k = 0; k < PeoplePane_profile::kBoxes; ++k)
    {
        EXPECT_NE(profile->FindItemNamed(PeoplePane_profile::BoxCode(k)), nullptr) << "the layout has box " << k;
        const bool used = k < 7;
        EXPECT_EQ(profile->GetItemNamed(PeoplePane_profile::BoxCode(k))->IsVisible(), used) << k;
        EXPECT_EQ(profile->GetItemNamed(PeoplePane_profile::LabelCode(k))->IsVisible(), used) << k;
    }
    EXPECT_EQ(PeoplePane_profile::BoxCode(3), kivCode("grp3"));
    EXPECT_FALSE(Quick()->IsVisible());
    EXPECT_FALSE(Shown(profile, "usic")) << "no picture known";
}

TEST_F(PeoplePaneProfileTest, TheFirstTwoBoxesExcludeEachOtherAndGoingBackUploadsTheChange)
{
    engine().groups[2].users = {kPerson};
    ShowPerson();
    HitBox(1);
    EXPECT_EQ(Box(0), 0) << "Friends and Blocked exclude each other";
    EXPECT_EQ(Box(1), 1);
    HitBox(4);
    GoBack();
    // The upload writes the state of the seven used boxes in box order, not just the two that were
    // hit. Box 1 stands for group 3 and box 4 for group 102, so these become additions; the others
    // become removals even where the person was no member. GroupsSendUpdates comes after the
    // edits.
    EXPECT_EQ(engine().calls,
              (std::vector<std::string>{"GroupsRemoveGroupUserID(2, 13)", "GroupsAddGroupUserID(3, 13)",
                                        "GroupsRemoveGroupUserID(100, 13)", "GroupsRemoveGroupUserID(101, 13)",
                                        "GroupsAddGroupUserID(102, 13)", "GroupsRemoveGroupUserID(103, 13)",
                                        "GroupsRemoveGroupUserID(104, 13)", "GroupsSendUpdates"}));
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kPeople);
}

TEST_F(PeoplePaneProfileTest, AGroupPastTheLastBoxKeepsItsMembers)
{
    // These four groups follow 104, which has box 6: 105 gets box 7, 106 gets box 8, and 108 finds
    // no box left. Person 11 is put into 108 to show that a missing box is not taken for an
    // unticked one, which would remove the membership.
    for (int id = 105; id <= 108; ++id)
        engine().groups.push_back({id, "More", {}});
    engine().groups.back().users = {11};
    ShowPerson(11);
    HitBox(8);
    GoBack();
    EXPECT_TRUE(engine().Called("GroupsAddGroupUserID(106, 11)")) << "a box beyond the sixth is saved";
    EXPECT_EQ(engine().Count("Groups"), PeoplePane_profile::kBoxes + 1) << "every box and the upload";
    EXPECT_FALSE(engine().Called("GroupsRemoveGroupUserID(108, 11)"));
    EXPECT_EQ(engine().groups.back().users, (std::vector<int>{11}));
}

TEST_F(PeoplePaneProfileTest, GoingBackUntouchedChangesNoGroupAndGivesTheHeadingBack)
{
    // No box is hit, so not even the unchanged memberships are written again. Showing the person
    // had set the heading to "User profile"; going back must restore it.
    ShowPerson();
    GoBack();
    EXPECT_EQ(engine().Count("Groups"), 0);
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kPeople);
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("titl"))), "People");
}

TEST_F(PeoplePaneProfileTest, SavedGroupsRefreshTheShownGroup)
{
    OpenWindow();
    // Lists the members of group 2, which is the group behind box 0. Choosing the first row then
    // opens Anna's profile from the list, so ShowPerson is not needed. Unticking box 0 must reach
    // the list once the groups are saved, or it would go on showing her.
    people->OnCommand(kivCode("reft"), 2, nullptr);
    ASSERT_EQ(Names("peop"), (std::vector<std::string>{"Anna"}));
    Choose("peop", 0);
    HitBox(0);
    GoBack();
    EXPECT_TRUE(Names("peop").empty()) << "Anna left Friends";
}

TEST_F(PeoplePaneProfileTest, AsksThePanelToWriteInviteOrReport)
{
    OpenMainWindow();
    ShowPerson();
    for (const char* button : {"mesg", "bell", "uabu"})
        Hit(profile, button);
    // The pane hands on the button's name with the person's number, so the receiver learns whom
    // the command is about.
    EXPECT_EQ(paneCommands, (Journal{"mesg 13", "bell 13", "uabu 13"}));
}

TEST_F(PeoplePaneProfileTest, TheAccessModeSaysWhichListsTheUserMayEdit)
{
    // Mode 5 opens the same lists as mode 1, while 0, 6 and -1 open none: a value outside the
    // table must leave the boxes inactive, not fail.
    const struct
    {
        int mode;
        std::vector<bool> editable; // repi, lipe, noad
    } modes[] = {
        {0, {false, false, false}}, {1, {false, true, true}}, {2, {true, false, true}},   {3, {true, true, false}},
        {4, {true, false, false}},  {5, {false, true, true}}, {6, {false, false, false}}, {-1, {false, false, false}},
    };
    engine().administration.listenOnly = {kPerson};
    ShowPerson();
    for (const auto& m : modes)
    {
        // The panel is still open from the round before. Hitting the button again must read the
        // settings afresh, or the boxes would keep the activity of the previous mode.
        engine().administration.ChannelAccessMode = m.mode;
        OpenQuick();
        ASSERT_TRUE(Quick()->IsVisible());
        EXPECT_EQ(Editable(), m.editable) << "mode " << m.mode;
        EXPECT_EQ(QuickBox("lipe")->GetValue(), 1) << "values show the lists whatever the mode";
        EXPECT_EQ(QuickBox("repi")->GetValue(), 0);
        const std::array<bool, 3> table = QuickAdministration::EditableLists(m.mode);
        EXPECT_EQ(std::vector<bool>(table.begin(), table.end()), m.editable);
    }
    EXPECT_EQ(Text(Quick()->GetItemNamed(kivCode("titl"))), "Quick administration 12.34");
    Hit(Quick(), "clos");
    EXPECT_FALSE(Quick()->IsVisible());
}

TEST_F(PeoplePaneProfileTest, OnlyAnAdministratorOfTheChannelGetsTheQuickAdministration)
{
    const struct
    {
        bool admin, coadmin, readable;
        bool shown;
    } cases[] = {
        {true, false, true, true}, {false, true, true, true}, {false, false, true, false}, {true, false, false, false}};
    ShowPerson();
    for (const auto& c : cases)
    {
        engine().permission.isAdmin = c.admin;
        engine().permission.isCoadmin = c.coadmin;
        engine().administrationResult = c.readable;
        // A panel left open by an earlier case would hide a refusal, so it is closed by hand
        // before each round. The last case shows that an administrator gets no panel either when
        // the settings cannot be read, and at this stage no dialog tells of it.
        Quick()->SetVisible(false, true);
        OpenQuick();
        EXPECT_EQ(Quick()->IsVisible(), c.shown) << c.admin << c.coadmin << c.readable;
    }
    EXPECT_EQ(DialogText(), "(no dialog)");
}

TEST_F(PeoplePaneProfileTest, ApplyWritesTheEditableBoxesIntoAFreshRecord)
{
    // Applying reads the record again and puts only the active boxes into it. The exclusion of 77
    // and the title, both set after the panel opened, therefore survive. Unticking coad takes 13
    // out of {13, 50}, repi adds 13 to the restricted list, and the ticked noad is ignored because
    // mode 3 makes it inactive.
    engine().administration.ChannelAccessMode = 3; // talkers and listeners
    engine().administration.coadmin = {kPerson, 50};
    ShowPerson();
    OpenQuick();
    EXPECT_EQ(QuickBox("coad")->GetValue(), 1);
    QuickBox("coad")->SetValue(0);
    QuickBox("repi")->SetValue(1);
    QuickBox("noad")->SetValue(1);           // inactive in mode 3
    engine().administration.excluded = {77}; // changed by someone else meanwhile
    engine().administration.ChannelTitle = "kept";
    Apply();
    EXPECT_EQ(engine().Count("WriteAdministration"), 1);
    EXPECT_EQ(engine().administration.coadmin, (Vokeri::PeopleSet{50}));
    EXPECT_EQ(engine().administration.restricted, (Vokeri::PeopleSet{kPerson}));
    EXPECT_EQ(engine().administration.excluded, (Vokeri::PeopleSet{77})) << "an inactive box changes nothing";
    EXPECT_EQ(engine().administration.ChannelTitle, "kept");
    EXPECT_FALSE(Quick()->IsVisible());
}

TEST_F(PeoplePaneProfileTest, AStaleCoAdministratorBoxOnAFamilyChannelChangesNothing)
{
    engine().administration.coadmin = {kPerson};
    ShowPerson();
    OpenQuick();
    ASSERT_EQ(QuickBox("coad")->GetValue(), 1);
    Hit(Quick(), "clos");
    engine().permission.type = QuickAdministration::kFamilyChannel; // the user tuned to a family channel
    // The new record has no co-administrators, while the box still shows 1 from the channel
    // before. Were the inactive box written, 13 would become co-administrator of a channel where
    // nobody chose that.
    engine().administration = Vokeri::AdministrationSettings();
    engine().administration.ChannelAccessMode = 4;
    OpenQuick();
    EXPECT_FALSE(Enabled("coad"));
    EXPECT_EQ(QuickBox("coad")->GetValue(), 1) << "the value stays from the last channel";
    Apply();
    EXPECT_EQ(engine().Count("WriteAdministration"), 1);
    EXPECT_TRUE(engine().administration.coadmin.empty()) << "the stale box is not written";
    engine().permission.type = QuickAdministration::kNormalChannel;
    OpenQuick();
    EXPECT_FALSE(Enabled("coad")) << "inactive until the window opens again";
}

TEST_F(PeoplePaneProfileTest, AFamilyChannelTakesAtMostFiveTalkers)
{
    engine().permission.type = QuickAdministration::kFamilyChannel;
    engine().administration.ChannelAccessMode = 4;
    // Five talkers and the ticked person make six, one over the limit, so nothing is written and
    // the panel stays open. With the list cut to four, the same tick makes five and passes. No
    // reopening is needed in between, because Apply reads the list again.
    engine().administration.restricted = {1, 2, 3, 4, 5};
    ShowPerson();
    OpenQuick();
    QuickBox("repi")->SetValue(1);
    Apply();
    EXPECT_EQ(DialogText(), "You can select only 5 people.");
    EXPECT_EQ(engine().Count("WriteAdministration"), 0);
    EXPECT_TRUE(Quick()->IsVisible());
    engine().administration.restricted = {1, 2, 3, 4};
    Apply();
    EXPECT_EQ(engine().Count("WriteAdministration"), 1);
    EXPECT_EQ(engine().administration.restricted, (Vokeri::PeopleSet{1, 2, 3, 4, kPerson}));
    EXPECT_FALSE(Quick()->IsVisible());
}

TEST_F(PeoplePaneProfileTest, AFailedReadBeforeApplyingWritesNothingAndSaysSo)
{
    engine().administration.ChannelAccessMode = 4;
    ShowPerson();
    OpenQuick();
    QuickBox("repi")->SetValue(1);
    // The read that opened the panel succeeded; from here on the one made by Apply fails. Without
    // a fresh record there is nothing to merge the boxes into, so no write may follow, and unlike
    // on opening the user is told.
    engine().administrationResult = false;
    Apply();
    EXPECT_EQ(engine().Count("WriteAdministration"), 0);
    EXPECT_EQ(DialogText(), "The channel administration could not be read.");
    EXPECT_TRUE(Quick()->IsVisible());
}

TEST_F(PeoplePaneProfileTest, ARefusedWriteKeepsThePanelOpenWithoutAMessage)
{
    engine().administration.ChannelAccessMode = 4;
    ShowPerson();
    OpenQuick();
    engine().writeAdministrationResult = false;
    Apply();
    EXPECT_EQ(engine().Count("WriteAdministration"), 1);
    EXPECT_TRUE(Quick()->IsVisible());
    EXPECT_EQ(DialogText(), "(no dialog)");
    // The first Apply got as far as the write, which was refused. With the rights gone the second
    // must stop before writing, so the count stays at 1.
    engine().permission.isAdmin = false;
    Apply();
    EXPECT_EQ(engine().Count("WriteAdministration"), 1) << "rights are read again";
}

TEST(QuickAdministrationTest, PutAddsOnceAndRemovesTheFirstOccurrence)
{
    const struct
    {
        Vokeri::PeopleSet before;
        bool member;
        Vokeri::PeopleSet after;
    } cases[] = {
        {{}, true, {7}},
        {{7}, true, {7}},
        {{1, 7, 7}, false, {1, 7}},
        {{1}, false, {1}},
    };
    for (const auto& c : cases)
    {
        // Put changes the list in place, so each case works on a copy. Removing 7 from {1, 7, 7}
        // leaves one 7 behind: a list with a duplicate still holds the person after a single
        // removal.
        Vokeri::PeopleSet list = c.before;
        QuickAdministration::Put(list, 7, c.member);
        EXPECT_EQ(list, c.after);
    }
}

// The upload waits for the server: it starts once the strip rests on the people, so the
// clicks made meanwhile find the pane the user sees; a person chosen before that does
// not take the changes of the one before.
TEST_F(PeoplePaneProfileTest, GroupChangesAreStoredOnceTheStripHasLeft)
{
    ShowPerson();
    // Ten ticks are twice what a slide takes, so the strip rests on the profile before the way
    // back is timed.
    const auto slideIn = [&] {
        strip->OnCommand(kivCode("anim"), PeoplePane::kProfile, nullptr);
        Pass(10 * PeoplePane::kTickSeconds);
    };
    slideIn();
    HitBox(2);
    Hit(profile, "back");
    Pass(4 * PeoplePane::kTickSeconds);
    EXPECT_EQ(engine().Count("Groups"), 0) << "still sliding";
    Pass(PeoplePane::kTickSeconds);
    AwaitTask(profile->Uploading());
    EXPECT_TRUE(engine().Called("GroupsAddGroupUserID(100, 13)"));
    EXPECT_EQ(engine().Count("GroupsSendUpdates"), 1);

    profile->OnCommand(kivCode("reft"), kPerson, nullptr);
    slideIn();
    HitBox(3);
    Hit(profile, "back");
    Pass(2 * PeoplePane::kTickSeconds);
    // Two ticks into the slide the upload has not begun. Choosing person 11 sets it off at once,
    // with the box states and the number of person 13, before the pane is filled anew. The two
    // uploads counted below include the one from the first half of the test.
    profile->OnCommand(kivCode("reft"), 11, nullptr);
    AwaitTask(profile->Uploading());
    EXPECT_TRUE(engine().Called("GroupsAddGroupUserID(101, 13)")) << "stored for the person it was made for";
    EXPECT_FALSE(engine().Called("GroupsAddGroupUserID(101, 11)"));
    EXPECT_EQ(engine().Count("GroupsSendUpdates"), 2);
}

// A service that does not answer: opening the quick administration and applying it wait
// with their button off while the pane keeps answering, and show their outcome once the
// service answers.
TEST_F(PeoplePaneProfileTest, TheQuickAdministrationWaitsWithItsButtonOff)
{
    engine().administration.ChannelAccessMode = 4; // talkers only
    OpenMainWindow();
    ShowPerson();
    engine().stall.Close();
    Hit(profile, "qkop");
    EXPECT_FALSE(ButtonOn(profile, "qkop"));
    Pass(1);
    Hit(profile, "qkop"); // lands, asks nothing more
    Hit(profile, "mesg");
    EXPECT_EQ(paneCommands, (Journal{"mesg 13"})) << "the pane answers meanwhile";
    EXPECT_FALSE(Quick()->IsVisible());
    engine().stall.Open();
    AwaitTask(profile->Administering());
    EXPECT_TRUE(Quick()->IsVisible());
    EXPECT_TRUE(ButtonOn(profile, "qkop"));
    // The button was hit twice while the stall was closed; a single read shows that the second hit
    // started no further request.
    EXPECT_EQ(engine().Count("ReadAdministrationAccess"), 1);

    QuickBox("repi")->SetValue(1);
    engine().stall.Close();
    Hit(Quick(), "aply");
    EXPECT_FALSE(ButtonOn(Quick(), "aply"));
    Pass(1);
    Hit(Quick(), "aply");
    EXPECT_TRUE(Quick()->IsVisible()) << "open until the write is answered";
    engine().stall.Open();
    AwaitTask(profile->Administering());
    EXPECT_EQ(engine().Count("WriteAdministration"), 1);
    EXPECT_EQ(engine().administration.restricted, (Vokeri::PeopleSet{kPerson}));
    EXPECT_FALSE(Quick()->IsVisible());
    EXPECT_TRUE(ButtonOn(Quick(), "aply"));
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}

// The answer of a request whose panel the user left is dropped: a refusal it brings shows
// nothing, and the panel stays as the user left it.
TEST_F(PeoplePaneProfileTest, LeavingThePanelDuringTheWaitDropsTheAnswer)
{
    const struct
    {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"window closed", [&] { window->Destroy(); }},
        {"channel changed", [&] { strip->OnCommand(kivCode("chan"), 0, nullptr); }},
        {"another person", [&] { profile->OnCommand(kivCode("reft"), 11, nullptr); }},
        {"panel closed", [&] { Hit(Quick(), "clos"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The round before left this at false, and the panel would not open with it.
        engine().administrationResult = true;
        ShowPerson();
        OpenQuick();
        ASSERT_TRUE(Quick()->IsVisible());
        engine().administrationResult = false; // the answer would tell of a failed read
        engine().stall.Close();
        Hit(Quick(), "aply");
        c.leave();
        EXPECT_FALSE(Quick()->IsVisible());
        engine().stall.Open();
        // Waits for the threads themselves, since the pane may have let go of its task when the
        // user left. The tick that follows gives a late answer its chance to be delivered, so the
        // missing dialog shows that it was dropped and not just still on its way.
        VokeriApplication::EngineTask::AwaitThreads();
        Pass(1);
        EXPECT_EQ(DialogText(), "(no dialog)");
        EXPECT_FALSE(Quick()->IsVisible());
        EXPECT_TRUE(ButtonOn(Quick(), "aply"));
        // The first case has destroyed the window already. The others leave it open, and the next
        // round needs a new one.
        if (!window->destroyed)
            window->Destroy();
    }
}

// The upload waits off the UI thread: the strip arrives and the user chooses the next
// person before the service answers; a refused upload says so.
TEST_F(PeoplePaneProfileTest, TheGroupsUploadWaitsAndARefusalIsShown)
{
    ShowPerson();
    HitBox(2);
    engine().stall.Close();
    // Only the final send fails; the edits to the groups before it are accepted. The refusal must
    // still be shown after the pane has moved on to person 11, because it concerns changes the
    // user believes stored.
    engine().refused = {"GroupsSendUpdates"};
    Hit(profile, "back");
    Pass(5 * PeoplePane::kTickSeconds);
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kPeople);
    EXPECT_EQ(engine().Count("GroupsSendUpdates"), 0) << "still waiting";
    profile->OnCommand(kivCode("reft"), 11, nullptr);
    EXPECT_EQ(Text(profile->GetItemNamed(kivCode("usna"))), "Anna");
    EXPECT_EQ(DialogText(), "(no dialog)");
    engine().stall.Open();
    AwaitTask(profile->Uploading());
    EXPECT_EQ(engine().Count("GroupsSendUpdates"), 1);
    EXPECT_EQ(DialogText(), "The groups could not be sent.");
    EXPECT_EQ(engine().stall.CloserWaits(), 0);
}
