/*
 * Drives the channel administration window and its family variant through reading, editing, saving
 * and releasing a channel's record, against an engine whose record, results and call list the
 * tests set and inspect. The fixture fills one record; a test changes it first, opens the window,
 * moves the clock past the read delay and waits for the answer before touching an item. Edits go
 * through the items as a user's would, and a save is judged by the record the engine then holds.
 * Service calls run apart from the window, so whatever depends on an answer comes after Answered.
 */
#include "Windows/Channels/AdministrationWindow.h"
#include "Windows/Channels/FamilyAdministrationWindow.h"
#include "Windows/People/PeopleSelector.h"
#include "Windows/Dialogs/UserDialogWindow.h"

#include "Windows/WindowFixture.h"
#include "kivUiBehave_button.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace windowtest;
using Vokeri::PeopleSet;
using VokeriApplication::AdministrationWindow;
using VokeriApplication::FamilyAdministrationWindow;
using VokeriApplication::PeopleSelector;
using VokeriApplication::UserDialogWindow;

namespace
{
// A tenth of a second beyond the delay, so a single Advance from the opening is enough to start
// the read.
constexpr double kPastTheRead = AdministrationWindow::kReadDelaySeconds + 0.1;
// At 0.25 s at least two deliveries fall due, so a command queued just after a tick has still
// arrived.
constexpr double kPastTheCommandTick = 0.25; // the command queue delivers one every 0.1 s
// Indexed by access mode, 0 to 5. The window's text is compared character for character, so the
// space that ends entry 2 counts.
const std::string kHelp[] = {
    "Everyone can talk and listen.",
    "Everyone can talk and listen except some people who can listen but not talk. Some people cannot have access.",
    "Everyone can listen but only someone can talk. Some people cannot have access. ",
    "Only specified people can talk and listen, and others specified people can only listen. Unlisted people will "
    "have no access.",
    "Only specified people can talk and listen. Unlisted people will have no access.",
    "All registered users can talk and listen except some people who can listen but not talk. Some people cannot "
    "have access. Guests have no access.",
};

// Gives each test a main window, the four window classes it may open and a filled record in the
// engine. Tests change engine() before opening a window, since the window reads the record once
// and later changes would not show in it.
class AdministrationWindowTest : public NativeControlsWindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<AdministrationWindow>("admi");
        app.Register<FamilyAdministrationWindow>("adfc");
        app.Register<PeopleSelector>("peos");
        app.Register<UserDialogWindow>("usdl");
        NativeControlsWindowFixture::SetUp();
        OpenMainWindow();
        engine().channel.number = 1234;
        // The channel's two people and the six seen ones do not overlap and make eight together,
        // the number of rows the people selector is expected to list.
        engine().channel.users = {1, 2};
        engine().seenUsers = {3, 4, 5, 6, 7, 8};
        for (int id = 1; id <= 8; ++id)
            Know(id, ("user" + std::to_string(id)).c_str());
        // Replaces the loop's "user1" and "user2". Ids 98 and 99 get no entry at all, so they
        // stand for people whose name is not known.
        Know(1, "Ann");
        Know(2, "Bob");
        Vokeri::AdministrationSettings& record = engine().administration;
        record.Administrated = true;
        record.ChannelTitle = "Lobby";
        record.AccessWithAdminPermission = true;
        record.AccessWithAdminPresent = false;
        record.ChannelNameAndAdminAreReserverd = true;
        record.coadmin = {1, 2};
        // Mode 3 opens the co-administrator, talker and listener lists but not the excluded one,
        // so the default record shows both open and shut lists.
        record.ChannelAccessMode = 3;
        record.restricted = {3};
        // 4 has a name and 99 has none: the list is shown as "user4 Unknown " but has to be
        // written back as {4, 99}.
        record.listenOnly = {4, 99};
        record.excluded = {};
        // From here on the record gets mostly non-default values, some of which the tests never
        // edit. A save that rebuilt the record from the visible items would lose them and fail the
        // comparison.
        record.UserCredits = 7;
        record.Description = "About";
        record.DescriptionDesktop = "About, on the desktop";
        record.Web = "https://example.org";
        record.details = "Details";
        record.BellEnableCoadmins = true;
        record.BellEnableAll = false;
        record.BellEnableBreak = true;
        record.HideNumberOnPlates = true;
        record.cy = 39;
        record.lang = 2;
        record.type = 0;
        record.limit = 20;
    }

    void Know(int id, const char* name)
    {
        Vokeri::UserInfo info;
        info.id = id;
        info.name = name;
        engine().people[id] = info;
    }

    // Leaves the window in the state most tests start from: the clock starts the read, then
    // Answered waits until its result is in the items. Without the second step the fields would
    // still be empty and the actions off.
    template <typename Window = AdministrationWindow>
    Headless<Window>* OpenAndRead(const char* code = "admi")
    {
        auto* window = Open<Window>(code);
        app.clock.Advance(kPastTheRead);
        Answered(window);
        return window;
    }
    // The window's call to the service has ended and the window took its answer.
    void Answered(AdministrationWindow* window) { AwaitTask(window->ServiceCall()); }

    // Compares pointers with the windows the application has recorded as closed, so the window
    // itself need not be asked.
    bool Closed(kivUbo* window) { return std::find(app.closed.begin(), app.closed.end(), window) != app.closed.end(); }
    static std::string ItemText(kivUbo* window, const char* name) { return Text(window->GetItemNamed(Code(name))); }
    static long Value(kivUbo* window, const char* name) { return window->GetItemNameValue(Code(name)); }
    // The items, each "name+" when it reacts, "name-" when not.
    static std::string Activity(kivUbo* window, std::initializer_list<const char*> names)
    {
        std::string states;
        for (const char* name : names)
        {
            // An item whose behaviour is not a button counts as "-", just like an inactive button.
            // For "Okay" off and "Canc" on the result is "Okay- Canc+", in the order the names
            // were given.
            auto* button = dynamic_cast<kivUiBehave_button*>(window->GetItemNamed(Code(name))->GetBehaviour());
            states +=
                std::string(states.empty() ? "" : " ") + name + (button && button->IsActiveBehaviour() ? "+" : "-");
        }
        return states;
    }
    // The user changes a box and the window hears of it.
    static void Click(kivUbo* window, const char* name, long value)
    {
        // The value comes first because the window reacts to the hit and must then find the box in
        // its new state. Setting the value alone changes the box without running the window's
        // rules.
        window->SetItemNameValue(Code(name), value);
        window->GetItemNamed(Code(name))->OnHit();
    }
    // Needs no OnHit afterwards: the tests expect the help and the edit buttons to follow from
    // this call alone.
    static void ChooseMode(kivUbo* window, long mode) { window->SetItemNameFamilyValue(Code("acop"), mode, 1, true); }
    // Gives null when no selector is open, which is how a test sees that it has closed.
    PeopleSelector* Selector()
    {
        return dynamic_cast<PeopleSelector*>(app.Manager()->FindWindowNamed(kivCode("peos")));
    }
};
}

TEST_F(AdministrationWindowTest, ReadsOnceTheWindowIsUpAndShowsTheRecord)
{
    auto* window = Open<AdministrationWindow>("admi");
    ASSERT_NE(window, nullptr);
    // Until the record arrives only Close reacts, so nothing can be edited or saved over a record
    // not yet seen.
    EXPECT_EQ(ItemText(window, "adin"), "Getting info...");
    EXPECT_EQ(Activity(window, {"Okay", "doad", "acop", "aco5", "edi1", "Canc"}),
              "Okay- doad- acop- aco5- edi1- Canc+");
    // Half the delay must not start the call. The next Advance adds the full delay and a bit more,
    // so the read is surely due by then.
    app.clock.Advance(AdministrationWindow::kReadDelaySeconds / 2);
    EXPECT_EQ(engine().Count("ReadAdministration"), 0) << "not before the window is drawn";
    app.clock.Advance(kPastTheRead);
    Answered(window);
    EXPECT_EQ(engine().Count("ReadAdministration"), 1);

    // The number is shown with a point before its last two digits: 1234 becomes "12.34".
    EXPECT_EQ(ItemText(window, "chin"), "Channel 12.34");
    EXPECT_EQ(ItemText(window, "chti"), "Lobby");
    EXPECT_EQ(Value(window, "doad"), 1);
    EXPECT_EQ(Value(window, "perm"), 1);
    EXPECT_EQ(Value(window, "pero"), 0);
    EXPECT_EQ(Value(window, "advi"), 1);
    EXPECT_EQ(window->GetItemNameFamilyValue(Code("acop")), 3);
    EXPECT_EQ(Value(window, "aco3"), 1);
    EXPECT_EQ(Value(window, "beco"), 1);
    EXPECT_EQ(Value(window, "beev"), 0);
    EXPECT_EQ(Value(window, "bebr"), 1);
    EXPECT_EQ(ItemText(window, "help"), kHelp[3]);
    // The line does not repeat the record's UserCredits of 7: with the administrated box ticked,
    // as here, it reads 0, and with the box clear it reads 1.
    EXPECT_EQ(ItemText(window, "adin"), "Administration credits: 0");
    // "perm" and "pero" show the record's values, 1 and 0, but do not react even after the read.
    EXPECT_EQ(Activity(window, {"Okay", "doad", "advi", "acop", "aco5", "perm", "pero", "Canc"}),
              "Okay+ doad+ advi+ acop+ aco5+ perm- pero- Canc+");

    app.clock.Advance(10);
    EXPECT_EQ(engine().Count("ReadAdministration"), 1) << "the window never reads again";
    // Asking for the window again gives back the open one, so the edits in it are not lost to a
    // second copy.
    EXPECT_EQ(app.Manager()->SetFocusOrCreate(Code("admi")), window);
}

TEST_F(AdministrationWindowTest, EachAccessModeExplainsItselfAndOpensItsLists)
{
    // The labels and names texts follow their edit buttons; they have no behaviour to show it.
    const struct
    {
        // Each row holds a mode, the help it shows and the state of the four edit buttons. Mode 7
        // has no radio: its help is empty and just the co-administrators stay editable.
        int mode;
        std::string help;
        const char* lists;
    } cases[] = {
        {0, kHelp[0], "edi1+ edi2- edi3- edi4-"}, {1, kHelp[1], "edi1+ edi2- edi3+ edi4+"},
        {2, kHelp[2], "edi1+ edi2+ edi3- edi4+"}, {3, kHelp[3], "edi1+ edi2+ edi3+ edi4-"},
        {4, kHelp[4], "edi1+ edi2+ edi3- edi4-"}, {5, kHelp[5], "edi1+ edi2- edi3+ edi4+"},
        {7, "", "edi1+ edi2- edi3- edi4-"},
    };
    const auto lists = {"edi1", "edi2", "edi3", "edi4"};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // This loop brings each mode in through the record. It needs a fresh window per case
        // because an open one does not read again.
        engine().administration.ChannelAccessMode = c.mode;
        auto* window = OpenAndRead();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ItemText(window, "help"), c.help);
        EXPECT_EQ(Activity(window, lists), c.lists);
        window->Destroy();
    }

    // The record still holds 7 from the last case, so the first radio chosen leads from an unknown
    // mode to a known one.
    auto* window = OpenAndRead();
    for (const auto& c : cases)
    {
        // Mode 7 can come from a record but not from a radio, so it is left out here.
        if (c.mode >= AdministrationWindow::kModeCount)
            continue;
        SCOPED_TRACE(c.mode);
        ChooseMode(window, c.mode);
        EXPECT_EQ(ItemText(window, "help"), c.help) << "a radio switches the help at once";
        EXPECT_EQ(Activity(window, lists), c.lists);
    }
}

TEST_F(AdministrationWindowTest, TheBellForEveryoneNeedsTheBellForCoAdministrators)
{
    const struct
    {
        const char* what;
        // The states before the click. In the first row both are 0, "beev" is set to 1, and both
        // are expected to be 1 afterwards.
        long coadmins, all; // before
        const char* clicked;
        long value;
        long coadminsAfter, allAfter;
    } cases[] = {
        {"everyone on takes co-administrators along", 0, 0, "beev", 1, 1, 1},
        {"co-administrators off takes everyone along", 1, 1, "beco", 0, 0, 0},
        {"everyone off leaves co-administrators", 1, 1, "beev", 0, 1, 0},
        {"co-administrators on leaves everyone", 0, 0, "beco", 1, 1, 0},
    };
    auto* window = OpenAndRead();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both boxes are set without a hit, so the rule that links them does not run until the
        // Click below.
        window->SetItemNameValue(Code("beco"), c.coadmins);
        window->SetItemNameValue(Code("beev"), c.all);
        Click(window, c.clicked, c.value);
        EXPECT_EQ(Value(window, "beco"), c.coadminsAfter);
        EXPECT_EQ(Value(window, "beev"), c.allAfter);
    }
}

TEST_F(AdministrationWindowTest, TheCreditsLineFollowsTheAdministratedBox)
{
    // Starts unadministrated to show that the line follows the box, not the saved record: ticking
    // takes it from 1 to 0 and clearing brings it back, with no save between.
    engine().administration.Administrated = false;
    auto* window = OpenAndRead();
    EXPECT_EQ(ItemText(window, "adin"), "Administration credits: 1");
    Click(window, "doad", 1);
    EXPECT_EQ(ItemText(window, "adin"), "Administration credits: 0");
    Click(window, "doad", 0);
    EXPECT_EQ(ItemText(window, "adin"), "Administration credits: 1");
}

TEST_F(AdministrationWindowTest, NamesTextsEndWithASpaceAndNameUnknownPeopleSo)
{
    engine().administration.excluded = {98};
    auto* window = OpenAndRead();
    // Names come in the order of their ids, each followed by a space, the last one too: {1, 2}
    // gives "Ann Bob ".
    EXPECT_EQ(ItemText(window, "coad"), "Ann Bob ");
    EXPECT_EQ(ItemText(window, "peta"), "user3 ");
    EXPECT_EQ(ItemText(window, "peli"), "user4 Unknown ");
    EXPECT_EQ(ItemText(window, "peex"), "Unknown ");

    // A default record has empty lists, and these must give an empty text, not a lone space. The
    // family window is used, so both window classes are covered.
    engine().administration = Vokeri::AdministrationSettings();
    auto* empty = OpenAndRead<FamilyAdministrationWindow>("adfc");
    for (const char* names : {"coad", "peta", "peli", "peex"})
        EXPECT_EQ(ItemText(empty, names), "") << names;
}

TEST_F(AdministrationWindowTest, SavingWritesTheEditsAndEverythingElseAsRead)
{
    auto* window = OpenAndRead();
    // A copy, taken before the save, because the write replaces the engine's record. Taken later,
    // it would compare the written record with itself.
    const Vokeri::AdministrationSettings read = engine().administration;
    window->SetItemNameText(Code("chti"), "New title");
    Click(window, "doad", 0);
    Click(window, "advi", 0);
    // Moves from mode 3 to 5, which shuts the talkers list. The restricted people, {3}, must be
    // written back all the same.
    ChooseMode(window, 5);
    Click(window, "beev", 1);
    Click(window, "bebr", 0);
    // Forgets the calls made so far, so the count below belongs to the save alone.
    engine().Clear();
    window->OnHitName(kivCode("Okay"));
    Answered(window);
    EXPECT_EQ(engine().Count("WriteAdministration"), 1);
    EXPECT_TRUE(Closed(window));

    // Starts from the record as read and changes just the edited fields. A new field of the record
    // needs its own comparison below, or losing it in a save goes unnoticed.
    Vokeri::AdministrationSettings expected = read;
    expected.ChannelTitle = "New title";
    expected.Administrated = false;
    expected.ChannelNameAndAdminAreReserverd = false;
    expected.ChannelAccessMode = 5;
    expected.BellEnableAll = true;
    expected.BellEnableBreak = false;
    const Vokeri::AdministrationSettings& written = engine().administration;
    EXPECT_EQ(written.ChannelTitle, expected.ChannelTitle);
    EXPECT_EQ(written.Administrated, expected.Administrated);
    EXPECT_EQ(written.AccessWithAdminPermission, expected.AccessWithAdminPermission);
    EXPECT_EQ(written.AccessWithAdminPresent, expected.AccessWithAdminPresent);
    EXPECT_EQ(written.ChannelNameAndAdminAreReserverd, expected.ChannelNameAndAdminAreReserverd);
    EXPECT_EQ(written.ChannelAccessMode, expected.ChannelAccessMode);
    EXPECT_EQ(written.coadmin, expected.coadmin);
    EXPECT_EQ(written.restricted, expected.restricted);
    EXPECT_EQ(written.listenOnly, expected.listenOnly) << "an id without a name goes back by id";
    EXPECT_EQ(written.excluded, expected.excluded);
    EXPECT_EQ(written.UserCredits, expected.UserCredits);
    EXPECT_EQ(written.Description, expected.Description);
    EXPECT_EQ(written.DescriptionDesktop, expected.DescriptionDesktop);
    EXPECT_EQ(written.Web, expected.Web);
    EXPECT_EQ(written.details, expected.details);
    EXPECT_EQ(written.BellEnableCoadmins, true) << "switched on with the bell for everyone";
    EXPECT_EQ(written.BellEnableAll, expected.BellEnableAll);
    EXPECT_EQ(written.BellEnableBreak, expected.BellEnableBreak);
    EXPECT_EQ(written.HideNumberOnPlates, expected.HideNumberOnPlates);
    EXPECT_EQ(written.cy, expected.cy);
    EXPECT_EQ(written.lang, expected.lang);
    EXPECT_EQ(written.type, expected.type);
    EXPECT_EQ(written.limit, expected.limit);
}

TEST_F(AdministrationWindowTest, AModeTheWindowDoesNotKnowIsSavedAsRead)
{
    // No radio stands for 7, so the chosen mode cannot be taken from the radios: the save has to
    // keep the value that was read unless the user picks another.
    engine().administration.ChannelAccessMode = 7;
    auto* window = OpenAndRead();
    window->OnHitName(kivCode("Okay"));
    Answered(window);
    EXPECT_TRUE(Closed(window));
    EXPECT_EQ(engine().administration.ChannelAccessMode, 7);
}

TEST_F(AdministrationWindowTest, ARecordThatCouldNotBeReadIsNeverWritten)
{
    // The read is answered, but with a failure, so the window has no record to show or to save.
    engine().administrationResult = false;
    engine().administrationMessage = "No reply from the server";
    auto* window = OpenAndRead();
    EXPECT_EQ(engine().Count("ReadAdministration"), 1);
    EXPECT_EQ(ItemText(window, "adin"), "Error: No reply from the server") << "the window says why";
    EXPECT_EQ(Activity(window, {"Okay", "doad", "advi", "acop", "edi1", "edi2", "Canc"}),
              "Okay- doad- advi- acop- edi1- edi2- Canc+");

    // OnHitName reaches the window although the button is off, so this checks the window's own
    // refusal to write, not merely the button's state.
    window->OnHitName(kivCode("Okay"));

    // Waits again so that a write wrongly started by the hit would have reached the engine before
    // the count is checked.
    Answered(window);
    EXPECT_EQ(engine().Count("WriteAdministration"), 0) << "an empty record would overwrite the channel's";
    EXPECT_FALSE(Closed(window));
    EXPECT_EQ(ItemText(window, "adin"), "Error: No reply from the server");
    window->OnHitName(kivCode("Canc"));
    EXPECT_TRUE(Closed(window));
}

TEST_F(AdministrationWindowTest, ARefusedSaveIsShownAndCanBeTriedAgain)
{
    auto* window = OpenAndRead();
    window->SetItemNameText(Code("chti"), "Edited");
    // Affects the write alone: the read has already succeeded and the window holds a good record
    // with one edit.
    engine().writeAdministrationResult = false;
    engine().administrationMessage = "FAIL 100%s %n";
    window->OnHitName(kivCode("Okay"));
    Answered(window);
    EXPECT_FALSE(Closed(window)) << "a refusal is no success";
    EXPECT_EQ(ItemText(window, "adin"), "Error: FAIL 100%s %n") << "the message is text, not a format";
    EXPECT_EQ(ItemText(window, "chti"), "Edited");
    // The refused write left the engine's record alone, while the window keeps the edit for the
    // next try.
    EXPECT_EQ(engine().administration.ChannelTitle, "Lobby");

    engine().writeAdministrationResult = true;
    window->OnHitName(kivCode("Okay"));
    Answered(window);
    // The refused attempt counts as well, so two writes are one refusal and one success.
    EXPECT_EQ(engine().Count("WriteAdministration"), 2);
    EXPECT_TRUE(Closed(window));
    EXPECT_EQ(engine().administration.ChannelTitle, "Edited");
}

TEST_F(AdministrationWindowTest, TheFamilyWindowKeepsModeFourWhateverTheRecordSays)
{
    // The record says 1, which would open the listener and excluded lists. The family window shows
    // mode 4 instead, with just the first two lists open.
    engine().administration.ChannelAccessMode = 1;
    auto* window = OpenAndRead<FamilyAdministrationWindow>("adfc");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ItemText(window, "chtl"), "Family Channel");
    EXPECT_EQ(ItemText(window, "help"), kHelp[4]);
    EXPECT_EQ(Activity(window, {"edi1", "edi2", "edi3", "edi4"}), "edi1+ edi2+ edi3- edi4-");
    // A radio family in the window, were there one, would not change the mode.
    window->SetItemNameFamilyValue(Code("acop"), 2, 1, true);
    EXPECT_EQ(ItemText(window, "help"), kHelp[4]);
    window->OnHitName(kivCode("Okay"));
    Answered(window);
    EXPECT_TRUE(Closed(window));
    // The save replaces the 1 that was read, so saving from this window turns the channel's mode
    // into the family one.
    EXPECT_EQ(engine().administration.ChannelAccessMode, FamilyAdministrationWindow::kFamilyMode);
}

TEST_F(AdministrationWindowTest, ThePeopleSelectorEditsTheListInPlace)
{
    auto* window = OpenAndRead();
    window->OnHitName(kivCode("edi2"));
    // The selector is a window of its own, found by name. It is looked up again after Okay, since
    // the pointer must not be used once it has closed.
    PeopleSelector* selector = Selector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(Text(selector), "Allowed talkers");
    kivUbo* rows = selector->GetItemNamed(kivCode("list"), kivCode("cont"));
    // Ids 1 and 2 come from the channel and 3 to 8 from the people seen; 3 is also in the edited
    // list but must not appear twice, which makes 8.
    ASSERT_EQ(rows->GetCount(), 8) << "the channel's people, the list's and everyone seen, once each";
    for (long i = 0; i < rows->GetCount(); ++i)
    {
        kivUbo* row = rows->GetItemIndex(i);
        const std::string name = Text(row->GetItemNamed(kivCode("name")));
        // The row of a person already in the list starts ticked, here just user3. Then every row
        // is set, which drops user3 and adds Bob and user6.
        EXPECT_EQ(row->GetItemNameValue(kivCode("enab")), name == "user3" ? 1 : 0) << name;
        row->SetItemNameValue(kivCode("enab"), name == "Bob" || name == "user6" ? 1 : 0);
    }
    selector->OnHitName(kivCode("Okay"));
    EXPECT_EQ(Selector(), nullptr);
    EXPECT_EQ(ItemText(window, "peta"), "Bob user6 ") << "redrawn on the selector's 'refr'";

    window->OnHitName(kivCode("Okay"));

    Answered(window);
    // The selector's choice reaches the engine with the window's own save: ids 2 and 6 replace 3,
    // and the co-administrators stay as they were.
    EXPECT_EQ(engine().administration.restricted, (PeopleSet{2, 6}));
    EXPECT_EQ(engine().administration.coadmin, (PeopleSet{1, 2}));
}

TEST_F(AdministrationWindowTest, TheFamilyLimitReachesTheSelector)
{
    auto* window = OpenAndRead<FamilyAdministrationWindow>("adfc");
    window->OnHitName(kivCode("edi1"));
    PeopleSelector* selector = Selector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(Text(selector), "Co-Administrators");
    kivUbo* rows = selector->GetItemNamed(kivCode("list"), kivCode("cont"));
    // Ticks all eight people, three more than the family window allows.
    for (long i = 0; i < rows->GetCount(); ++i)
        rows->GetItemIndex(i)->SetItemNameValue(kivCode("enab"), 1);
    selector->OnHitName(kivCode("Okay"));
    EXPECT_EQ(DialogText(), "You can select only 5 people.");
    // The refused choice is dropped whole, not cut to the first five, so the save below writes {1,
    // 2} again.
    EXPECT_EQ(ItemText(window, "coad"), "Ann Bob ");
    window->OnHitName(kivCode("Okay"));
    Answered(window);
    EXPECT_EQ(engine().administration.coadmin, (PeopleSet{1, 2}));
}

TEST_F(AdministrationWindowTest, ReleasingHandsBackToThePanel)
{
    auto* window = OpenAndRead();
    // The release is refused first, which must keep the window usable for the second try.
    engine().blockingResult = false;
    engine().administrationMessage = "Not yours";
    window->OnHitName(kivCode("Rela"));
    Answered(window);
    EXPECT_EQ(engine().Count("ReleaseAdministration"), 1) << "the button releases";
    EXPECT_FALSE(Closed(window)) << "a refusal leaves the window open";
    EXPECT_EQ(ItemText(window, "adin"), "Error: Not yours") << "and says why";

    engine().blockingResult = true;
    // The second release comes in as a command instead of the button, so both ways are covered.
    window->OnCommand(kivCode("rela"), 0, nullptr);
    Answered(window);
    EXPECT_TRUE(Closed(window));
    // The command to the panel goes through the queue, so it arrives only after the clock has
    // moved.
    app.clock.Advance(kPastTheCommandTick);
    // One entry in all: the refused release sent the panel nothing.
    EXPECT_EQ(paneCommands, Journal{"admi 0"});
}

TEST_F(AdministrationWindowTest, BuyingCreditsOpensTheShopAndSaysSo)
{
    engine().settings = {{"private.webpages.host", "shop.example"}};
    auto* window = OpenAndRead();
    // Empties the journal so that it holds just what the button sends. The clock is not moved
    // here: the browser command is expected at once, without a queue tick.
    paneCommands.clear();
    window->OnHitName(kivCode("bucr"));
    EXPECT_EQ(paneCommands, Journal{"brow http://shop.example/shop.html"});
    EXPECT_EQ(ItemText(window, "adin"), "The shop page opens in your web browser.");

    // A setting that is not a plain host name must lead to no browser command, and the line tells
    // the user that nothing opened.
    engine().settings = {{"private.webpages.host", "javascript:alert(1)//"}};
    paneCommands.clear();
    window->OnHitName(kivCode("bucr"));
    EXPECT_TRUE(paneCommands.empty());
    EXPECT_EQ(ItemText(window, "adin"), "The shop page could not be opened.");
}

// While the service is silent the window keeps answering with its fields and actions
// off (Close stays on), makes no second call, and shows the answer once it comes.
TEST_F(AdministrationWindowTest, WaitsForTheServiceWithItsActionsOff)
{
    const struct
    {
        const char* what;
        const char* button; // null: the reading at opening
        // What the title and the information line show once the answer has come. A read replaces
        // the typed "Edited" with "Lobby"; a refusal keeps it.
        std::string title, information;
    } cases[] = {
        {"reading", nullptr, "Lobby", "Administration credits: 0"},
        {"a refused save", "Okay", "Edited", "Error: Refused"},
        {"a refused release", "Rela", "Edited", "Error: Refused"},
    };
    const auto actions = {"Okay", "Rela", "doad", "edi1", "Canc"};
    // Both the save and the release are refused, since a success would close the window before its
    // state could be checked.
    engine().writeAdministrationResult = false;
    engine().refused = {"ReleaseAdministration"};
    engine().administrationMessage = "Refused";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // For the reading case the window is opened but the clock stands still, so its read starts
        // later, against the silent service.
        auto* window = c.button ? OpenAndRead() : Open<AdministrationWindow>("admi");
        ASSERT_NE(window, nullptr);
        window->SetItemNameText(Code("chti"), "Edited");
        engine().Clear();
        // The service falls silent after OpenAndRead, whose wait needs an answer, and before the
        // call under test starts.
        engine().stall.Close();
        if (c.button)
            window->OnHitName(Code(c.button));
        else
            app.clock.Advance(kPastTheRead);
        EXPECT_EQ(Activity(window, actions), "Okay- Rela- doad- edi1- Canc+");
        Click(window, "beev", 1);
        EXPECT_EQ(Value(window, "beco"), 1) << "a click lands";
        // These hits go past the switched-off buttons, so the window itself must turn them down.
        // The single entry in calls shows that neither started anything.
        window->OnHitName(kivCode("Okay"));
        window->OnHitName(kivCode("Rela"));
        engine().stall.Open();
        Answered(window);
        EXPECT_EQ(engine().calls.size(), 1u) << "no second call while the first waits";
        EXPECT_EQ(ItemText(window, "chti"), c.title);
        EXPECT_EQ(ItemText(window, "adin"), c.information);
        // Every action comes back after a refusal as well as after a read, so the user can try
        // again.
        EXPECT_EQ(Activity(window, actions), "Okay+ Rela+ doad+ edi1+ Canc+");
        EXPECT_FALSE(Closed(window));
        window->Destroy();
    }
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}

// A window closed while its call waits drops the answer: a release that then succeeds
// does not hand over to the panel, a read fills no field.
TEST_F(AdministrationWindowTest, AWindowClosedWhileWaitingDropsTheAnswer)
{
    auto* window = OpenAndRead();
    engine().stall.Close();
    window->OnHitName(kivCode("Rela"));
    // Close works while the release still waits, so the window goes before the answer is known.
    window->OnHitName(kivCode("Canc"));
    EXPECT_TRUE(Closed(window));
    engine().stall.Open();
    // Waits for the threads rather than for the window's answer, because a closed window takes
    // none. Moving the clock afterwards gives a wrongly queued command time to show up.
    VokeriApplication::EngineTask::AwaitThreads();
    app.clock.Advance(kPastTheCommandTick);
    // The release itself still reached the service; what is dropped is the step that would follow
    // its success.
    EXPECT_EQ(engine().Count("ReleaseAdministration"), 1);
    EXPECT_EQ(paneCommands, Journal{});
    app.ExitClosed();

    // The same for a read: the clock starts it, the window closes, and then the answer comes.
    engine().stall.Close();
    window = Open<AdministrationWindow>("admi");
    app.clock.Advance(kPastTheRead);
    window->OnHitName(kivCode("Canc"));
    engine().stall.Open();
    VokeriApplication::EngineTask::AwaitThreads();
    app.clock.Advance(1);
    // "Lobby" would stand here had the late answer been taken.
    EXPECT_EQ(ItemText(window, "chti"), "");
    EXPECT_EQ(engine().stall.CloserWaits(), 0);
}
