// The engine's callbacks as a script: the engine's state and one callback in, then the
// panel's items and the commands and calls that went out.
#include "BitmapTestImages.h"
#include "Shell/ClientPanelFixture.h"
#include "Windows/Map/GeoWindow.h"
#include "Services/JavaScriptCall.h"
#include "Windows/Dialogs/MessageWindow.h"
#include "Windows/Map/PhotoWindow.h"
#include "Windows/Map/PhotoWindowPane.h"
#include "Windows/Channels/TalkHistoryWindow.h"
#include "EventLoop.h"

#include <functional>
#include <map>
#include <thread>

namespace paneltest
{
namespace
{
// The two flags show up later in the texts: dnd puts the name in parentheses and stf adds the
// staff mark. Both are off by default, and tests that need a code, a position or an image set it
// on the stored entry afterwards.
Vokeri::UserInfo Person(int id, const char* name, bool dnd = false, bool staff = false)
{
    Vokeri::UserInfo person;
    person.id = id;
    person.name = name;
    person.dnd = dnd;
    person.stf = staff;
    return person;
}

// One row of the script. The state function runs on a fresh engine, then the callback on an open
// panel, and after that the expectations are compared. The maps are keyed by item name, and an
// empty map or list checks nothing, so a row names just the items it is about.
struct CallbackCase
{
    const char* name;
    std::function<void(RecordingClient&)> state;
    std::function<void(VokeriApplication::ClientPanel&)> callback;
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> visible;
    std::map<std::string, long> values;
    std::map<std::string, bool> active;
    // Looked up one by one in what was sent, so neither the order nor additional commands make a
    // row fail.
    Journal commands; // each must have gone out
    Journal calls;    // each must have reached the engine
    Journal notCalls; // none of these may have
};

// For rows whose callback is to be tried with the engine's state as a new RecordingClient has it.
void NoState(RecordingClient&)
{
}

const CallbackCase kCases[] = {
    {"connected",
     [](RecordingClient& e) {
         // The two volumes have different scales on their items: output counts 500 per unit, so
         // 1.5 gives 750, and input counts 200 per unit, so 2.5 gives 500.
         e.outputVolume = 1.5f;
         e.inputVolume = 2.5f;
         e.session.lowest = 1000;
         e.session.highest = 1999;
     },
     [](VokeriApplication::ClientPanel& p) { p.OnConnected(); },
     {{"inf0", "Connected"}, {"peop", ""}},
     {{"paDS", false}},
     {{"outV", 750}, {"inpV", 500}},
     {{"last", false}},
     {"aupl conn 0", "mebx/pane refr 0"},
     {},
     {}},
    {"disconnected",
     NoState,
     [](VokeriApplication::ClientPanel& p) { p.OnDisconnected(); },
     {{"inf0", "Disconnected"}},
     {{"paDS", true}},
     {},
     {},
     {"aupl disc 0"},
     {},
     {}},
    {"connect failed",
     NoState,
     [](VokeriApplication::ClientPanel& p) { p.OnConnectFailed(); },
     {{"inf0", "Connect failed"}},
     {{"paDS", true}},
     {},
     {},
     {},
     {},
     {}},
    {"reconnecting",
     NoState,
     [](VokeriApplication::ClientPanel& p) { p.OnAutoConnecting(); },
     {{"inf0", "Reconnecting..."}},
     {},
     {},
     {},
     {},
     {},
     {}},
    {"channel changed",
     NoState,
     [](VokeriApplication::ClientPanel& p) { p.OnChannelChanged(1001); },
     {{"titl", "Channel 10.01"}, {"inft", ""}},
     {},
     {{"disp", 1001}},
     {},
     {"aupl chan 0", "chLi/pane fasl 1001", "chDe refr 0", "peLi/pane chan 0", "peWi/pane/disp chan 0"},
     {},
     {}},
    {"talk starts while not to be disturbed",
     NoState,
     [](VokeriApplication::ClientPanel& p) {
         // The item is switched on first, since otherwise the expected 0 would prove nothing. The
         // start of a talk has to clear it, unmute, and tell the engine as well.
         p.SetItemNameValue(kivCode("nodi"), 1);
         p.OnTalkStarts();
     },
     {},
     {},
     {{"nodi", 0}, {"mute", 0}},
     {},
     {},
     {"SetNoDisturbStatus(false)"},
     {}},
    {"talk acknowledged",
     NoState,
     [](VokeriApplication::ClientPanel& p) { p.OnTalkStartAck(); },
     {},
     {{"enta", true}},
     {},
     {},
     {},
     {},
     {}},
    {"talk ends",
     NoState,
     [](VokeriApplication::ClientPanel& p) {
         // The acknowledgement makes 'enta' visible, as the row before expects, so the end of the
         // talk has something to hide.
         p.OnTalkStartAck();
         p.OnTalkEnds();
     },
     {},
     {{"enta", false}},
     {},
     {},
     {},
     {},
     {}},
    {"talk enabled",
     NoState,
     [](VokeriApplication::ClientPanel& p) { p.OnTalkEnabled(); },
     {},
     {{"enli", false}},
     {},
     {{"last", true}},
     {},
     {},
     {}},
    {"talk disabled",
     NoState,
     [](VokeriApplication::ClientPanel& p) { p.OnTalkDisabled(); },
     {},
     {{"enli", true}},
     {},
     {},
     {},
     {},
     {}},
    {"people on the channel",
     [](RecordingClient& e) {
         // With permissions 0 the names are listed. Each name is followed by a space, the last one
         // too, and bob stands in parentheses because his dnd flag is set. The 2 in the count is
         // the number of channel users.
         e.channel.permissions = 0;
         e.channel.users = {7, 8};
         e.people[7] = Person(7, "ann");
         e.people[8] = Person(8, "bob", true);
     },
     [](VokeriApplication::ClientPanel& p) { p.OnChannelPeopleChanged(); },
     {{"peop", "ann (bob) "}, {"onai", "2 ]on the air["}},
     {},
     {},
     {},
     {"peLi/pane refr 0", "peWi/pane/disp refr 0"},
     {},
     {}},
    {"people of a private channel",
     [](RecordingClient& e) {
         // Permissions 2 replace the count with the no-access text. The names are left as they
         // were, which the seeded "kept" shows, so clearing 'peop' in this case would fail the
         // row.
         e.channel.permissions = 2;
         e.channel.users = {7};
     },
     [](VokeriApplication::ClientPanel& p) {
         p.SetItemNameText(kivCode("peop"), "kept");
         p.OnChannelPeopleChanged();
     },
     {{"onai", "]No access["}, {"peop", "kept"}},
     {},
     {},
     {},
     {},
     {},
     {}},
    {"lamps",
     NoState,
     [](VokeriApplication::ClientPanel& p) {
         // Six callbacks run before anything is compared, so the row also demands that none of
         // them puts out a lamp lit by an earlier one.
         p.OnServerDataRunning(true);
         p.OnChannelDataRunning(true);
         p.OnChannelConnected(true);
         p.OnSessionError();
         p.OnChannelError();
         p.OnChannelFull();
     },
     {},
     {},
     {},
     {{"noSV", true}, {"noCD", true}, {"noCH", true}, {"erSE", true}, {"erCE", true}, {"stNA", true}, {"last", false}},
     {},
     {},
     {}},
    {"signal",
     NoState,
     [](VokeriApplication::ClientPanel& p) { p.OnSignal(0.4567f); },
     {},
     {},
     {{"sign", 456}},
     {},
     {},
     {},
     {}},
    {"channel information, a full channel",
     [](RecordingClient& e) {
         // Permissions 4 write the full-channel notice into 'peop', where the names otherwise
         // stand, and switch 'talk' off. The next row uses permissions 0 and expects 'yeli',
         // 'infc', 'talk' and 'stAD' the other way round, with 'peop' untouched.
         e.channel.permissions = 4;
         e.channel.name = "Lobby";
         e.channel.descriptionDesktop = "Talk here";
         e.channel.hidenumberonplates = true;
         e.channel.ad = true;
     },
     [](VokeriApplication::ClientPanel& p) { p.OnChannelInfoChanged(); },
     {{"inft", "Lobby"}, {"chds", "Talk here"}, {"peop", "]Channel full. No access. Retry later.["}},
     {{"yeli", true}, {"infc", false}, {"heim", false}, {"chic", false}},
     {},
     {{"talk", false}, {"stAD", true}},
     {},
     {},
     {}},
    {"channel information, talking allowed",
     [](RecordingClient& e) { e.channel.permissions = 0; },
     [](VokeriApplication::ClientPanel& p) {
         p.SetItemNameText(kivCode("peop"), "kept");
         p.OnChannelInfoChanged();
     },
     {{"peop", "kept"}},
     {{"yeli", false}, {"infc", true}},
     {},
     {{"talk", true}, {"stAD", false}},
     {},
     {},
     {}},
    {"channel event of nobody",
     NoState,
     [](VokeriApplication::ClientPanel& p) {
         // An event left at its defaults names nobody, and the line must be emptied for it. The
         // old text is put in first so that the clearing can be seen.
         p.SetItemNameText(kivCode("pein"), "old");
         Vokeri::ChannelEventInfo event;
         p.OnChannelEvent(event);
     },
     {{"pein", ""}},
     {{"usic", false}},
     {},
     {},
     {},
     {},
     {}},
    {"a staff administrator who is not to be disturbed joins",
     [](RecordingClient& e) {
         // The line is put together in a fixed order: the name, in parentheses for dnd, then the
         // staff mark, the administrator mark and the event's key. The administrator mark comes
         // from the channel's adminid matching the user, not from the person's own details.
         e.people[9] = Person(9, "eve", true, true);
         e.channel.adminid = 9;
     },
     [](VokeriApplication::ClientPanel& p) {
         Vokeri::ChannelEventInfo event;
         event.kind = Vokeri::ChannelEventInfo::Entered;
         event.userId = 9;
         p.OnChannelEvent(event);
     },
     {{"pein", "(eve) ]-staff-[ ]-admin-[ ]*USEREVENT_ENTERED["}},
     {},
     {},
     {},
     {},
     {},
     {}},
    {"an unknown user's event keeps the text",
     NoState,
     [](VokeriApplication::ClientPanel& p) {
         // User 404 has no entry among the engine's people. Unlike an event of nobody, which
         // empties the line, this one must leave the text alone and keep the picture hidden.
         p.SetItemNameText(kivCode("pein"), "old");
         Vokeri::ChannelEventInfo event;
         event.kind = Vokeri::ChannelEventInfo::Entered;
         event.userId = 404;
         p.OnChannelEvent(event);
     },
     {{"pein", "old"}},
     {{"usic", false}},
     {},
     {},
     {},
     {},
     {}},
};
}

class ClientPanelCallbacksTest : public ClientPanelFixture
{
protected:
    // The engine names the talker (-1: nobody talks), and the panel's next tick sees it.
    // The talk history window 'tahi' is the real one, on the client's layouts.
    void UseTalkHistory()
    {
        // The maker has to be registered before a test opens 'tahi', which is why the tests call
        // this helper ahead of OpenPanel.
        app.MakeWindowsWith(
            "tahi", [this] { return new windowtest::Headless<VokeriApplication::TalkHistoryWindow>(app.closed); });
        // The client's own layouts are copied into the test's resource folder, so the rows are
        // read through the same item names the client uses.
        for (const char* layout : {"tahi.xml", "tahipane.xml", "tahirow.xml"})
            TempFolder::WriteFile(
                folder / (std::string("Test.frs/layouts/") + layout),
                TempFolder::ReadFile(std::string(VOKERI_RESOURCES_SOURCE) + "/Vokeri.frs/layouts/" + layout));
    }

    // Changes the talker without a permission callback, so the tick alone has to notice it. The
    // wait for the details belongs here because the history adds a talk only when the talker's
    // details have come.
    void EngineTalker(int id)
    {
        engine().talkingId = id;
        panel->OnTimerCallback();
        TakeDetails();
    }
};

TEST_F(ClientPanelCallbacksTest, EachCallbackShowsAndSendsWhatItShould)
{
    for (const CallbackCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp and TearDown once per test, so the loop calls them by hand to
        // give each row a new panel; the last row's panel is left to the regular TearDown. The
        // engine is overwritten in between, or the people, settings and noted calls of one row
        // would leak into the next.
        TearDown();
        panel = nullptr;
        *app.engine = RecordingClient();
        SetUp();
        OpenPanel();
        // The commands in the rows are addressed to these windows, and the panel sends some of its
        // news only while the window for it is open.
        for (const char* window : {"aupl", "chLi", "chDe", "peLi", "peWi", "mebx"})
            OpenWindow(window);
        // Whatever was noted during the opening must not count as the work of the callback.
        app.commands.clear();
        // The state is set after the panel has opened, so a value that shows was read during the
        // callback and not at the opening.
        c.state(engine());
        c.callback(*panel);
        // Some texts are complete only when a person's details have arrived, for example the
        // parentheses and the staff mark, so nothing is compared before this.
        TakeDetails();
        for (const auto& [item, text] : c.texts)
            EXPECT_EQ(Text(item.c_str()), text) << item;
        for (const auto& [item, shown] : c.visible)
            EXPECT_EQ(Visible(item.c_str()), shown) << item;
        for (const auto& [item, value] : c.values)
            EXPECT_EQ(Value(item.c_str()), value) << item;
        for (const auto& [item, on] : c.active)
            EXPECT_EQ(Active(item.c_str()), on) << item;
        for (const std::string& command : c.commands)
            EXPECT_TRUE(std::find(app.commands.begin(), app.commands.end(), command) != app.commands.end()) << command;
        for (const std::string& call : c.calls)
            EXPECT_TRUE(engine().Called(call)) << call;
        for (const std::string& call : c.notCalls)
            EXPECT_FALSE(engine().Called(call)) << call;
    }
}

// The notice window with its text and four buttons, as the real one is laid out.
class ClientPanelNoticeTest : public ClientPanelFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the folder, the application and the item helpers used below
        // belong to it.
        ClientPanelFixture::SetUp();
        std::string items = Item("iBst", "info");
        for (const char* button : {"but0", "but1", "but2", "but3"})
            items += Item("iBbt", button);
        // The layout has to be on disk before the first notice opens the window. It holds one text
        // item and four buttons, so a test can tell which buttons a notice hides.
        TempFolder::WriteFile(folder / "Test.frs/layouts/smsg.xml",
                              "<kiv><content><name>smsg</name><size>300,200</size><itemslist>" + items +
                                  "</itemslist></content></kiv>");
        app.MakeWindowsWith("smsg",
                            [this] { return new windowtest::Headless<VokeriApplication::MessageWindow>(app.closed); });
        OpenPanel();
    }

    // Looks the window up anew at each call, as a notice can be closed and another opened between
    // two checks. The result is null while no notice is shown, so a test has to make sure there is
    // one before it calls NoticeText, which uses the pointer unchecked.
    kivUbo* Notice() { return app.Manager()->FindWindowNamed(kivCode("smsg")); }
    std::string NoticeText(const char* item)
    {
        kivText text;
        Notice()->GetItemNameText(Code(item), text);
        return text.c_text();
    }
};

TEST_F(ClientPanelNoticeTest, AWrongPasswordIsToldInANoticeThatDisconnects)
{
    // The key must match the panel's text letter for letter. A difference would leave the
    // untranslated text in the notice, and the comparison below would fail.
    engine().translations["]Cannot login. Wrong username or password. Please check your account login data and "
                          "retry.["] = "Wrong name or password.";
    panel->OnConnectWrongUsernameOrPassword();
    EXPECT_EQ(Notice(), nullptr) << "not shown inside the engine's callback, whose pump it would hold";
    // The callback only queues the notice; the pump shows it here, after the callback has
    // returned.
    Tick();
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(NoticeText("info"), "Wrong name or password.") << "in the user's language";
    EXPECT_TRUE(Notice()->GetItemNamed(kivCode("but0"))->IsVisible());
    EXPECT_EQ(NoticeText("but0"), "Done");
    for (const char* hidden : {"but1", "but2", "but3"})
        EXPECT_FALSE(Notice()->GetItemNamed(Code(hidden))->IsVisible()) << hidden;
    EXPECT_TRUE(engine().Called("Disconnect"));
}

TEST_F(ClientPanelNoticeTest, NoticesComeOneAfterTheOtherAndNoneAfterTheClose)
{
    // The first message is left at its defaults and the second has a text, so the text in the
    // window tells which of the two was shown last. Both are queued before the pump runs.
    engine().serviceMessages.push_back({});
    panel->OnServiceMessage();
    Vokeri::ServiceMessageData second;
    second.mainText = "second";
    engine().serviceMessages.push_back(second);
    panel->OnServiceMessage();
    Tick();
    EXPECT_EQ(NoticeText("info"), "second") << "both were shown, in order";
    // The shown notice has to be gone completely before the last part, or the lookup at the end
    // would find this one and not a new one.
    Notice()->Destroy();
    app.ExitClosed();
    engine().serviceMessages.push_back(second);
    panel->OnServiceMessage();
    // The panel closes with a notice still queued. The pointer is dropped before the pump runs,
    // and the queued work must then find that its panel is gone and open nothing.
    panel->OnClose();
    panel = nullptr;
    Tick();
    EXPECT_EQ(Notice(), nullptr) << "a closed panel shows nothing more";
}

// The engine names another user's talker from his first voice frame, half a second
// before his voice plays, to the end of his talk; its channel notices come a second
// after they queue. The talker shows with the engine's report, and his notices then
// change nothing.
TEST_F(ClientPanelCallbacksTest, TheTalkerShowsWhenHisTalkBeginsAndEndsNotWithItsPacedNotices)
{
    OpenPanel();
    OpenWindow("peWi");
    // The user's own id differs from the talker's 7, so bob counts as another user. Near the end
    // the engine names 5 itself, and the line must stay empty.
    engine().userId = 5;
    engine().people[7] = Person(7, "bob");
    engine().talkingId = 7;
    engine().translations["]*USEREVENT_TALKING["] = "is talking";
    engine().translations["]*USEREVENT_STOP["] = "stopped talking";
    app.commands.clear();
    // The panel also prints each start and end to the standard output. Captured, this tells
    // whether a talk was reported once or repeatedly, which the line on the panel cannot show.
    testing::internal::CaptureStdout();
    // No tick runs in this test: the permission callback itself must look up the engine's talker
    // and show him.
    panel->OnTalkDisabled();
    EXPECT_EQ(Text("pein"), "bob is talking");
    EXPECT_TRUE(Visible("enli"));
    Vokeri::ChannelEventInfo talking;
    talking.kind = Vokeri::ChannelEventInfo::Talking;
    talking.userId = 7;
    panel->OnChannelEvent(talking);
    panel->OnChannelEvent(talking); // the notice blocks the queue and comes again
    // The talker is cleared before the callback, because the panel reads him from the engine
    // inside OnTalkEnabled.
    engine().talkingId = -1;
    panel->OnTalkEnabled();
    EXPECT_EQ(Text("pein"), "bob stopped talking");
    Vokeri::ChannelEventInfo stop;
    stop.kind = Vokeri::ChannelEventInfo::Stop;
    stop.userId = 7;
    panel->OnChannelEvent(stop);
    // This notice arrives after the end was shown. If the panel took its talker from notices, bob
    // would appear to talk again and nothing would end it.
    panel->OnChannelEvent(talking); // a late notice of the talk that ended
    EXPECT_EQ(Text("pein"), "bob stopped talking");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Talking: bob\nStopped talking: bob\n") << "each shown once";
    EXPECT_EQ(app.commands, (Journal{"peWi/pane/disp star 7", "peWi/pane/disp ends 7"}));

    engine().talkingId = 5;
    panel->SetItemNameText(kivCode("pein"), "");
    panel->OnTalkDisabled();
    EXPECT_EQ(Text("pein"), "") << "the own talk is no other's";
}

// A listener who may not talk hears of no permission change when another's talk begins
// or ends: the panel follows the engine's talker at each tick, once per change.
TEST_F(ClientPanelCallbacksTest, TheTalkerShowsAtTheTickAfterTheEngineNamesHimAndGoesWithHim)
{
    OpenPanel();
    engine().userId = 5;
    engine().people[7] = Person(7, "bob");
    engine().people[8] = Person(8, "cid");
    engine().translations["]*USEREVENT_TALKING["] = "is talking";
    engine().translations["]*USEREVENT_STOP["] = "stopped talking";
    testing::internal::CaptureStdout();
    // The ticks run on one panel, so each row starts from the one before. A repeated talker
    // changes nothing. From 8 to 7 there is no silent tick between, so cid's end has to be
    // reported before bob's start. The step to 5, the user himself, ends bob's talk and starts no
    // new one.
    const struct
    {
        int talker; // the engine's, -1 for nobody
        const char* shown;
    } ticks[] = {
        {-1, ""},
        {7, "bob is talking"},
        {7, "bob is talking"},
        {-1, "bob stopped talking"},
        {-1, "bob stopped talking"},
        {8, "cid is talking"},
        {7, "bob is talking"},
        {5, "bob stopped talking"},
    };
    for (const auto& tick : ticks)
    {
        engine().talkingId = tick.talker;
        panel->OnTimerCallback();
        EXPECT_EQ(Text("pein"), tick.shown) << tick.talker;
    }
    // Eight ticks give six printed lines: three starts and three ends, each start followed by its
    // own end.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Talking: bob\nStopped talking: bob\nTalking: cid\n"
                                                      "Stopped talking: cid\nTalking: bob\nStopped talking: bob\n");
}

TEST_F(ClientPanelCallbacksTest, TheOwnDoNotDisturbStateIsAppliedOnceAfterEachConnection)
{
    OpenPanel();
    engine().userId = 5;
    // The service's details say that the user is not to be disturbed. The panel learns this only
    // from them, so the state is checked after TakeDetails.
    engine().people[5] = Person(5, "me", true);
    panel->OnConnected();
    panel->OnChannelChanged(1000);
    TakeDetails();
    EXPECT_EQ(Value("nodi"), 1);
    EXPECT_EQ(app.sound.back(), "mute");
    // Switched off by hand, as a user would do it. A later change of channel must not switch it on
    // again.
    panel->SetItemNameValue(kivCode("nodi"), 0);
    panel->OnChannelChanged(1001);
    TakeDetails();
    EXPECT_EQ(Value("nodi"), 0) << "only the first change after the connection";
    // A new connection arms the step again, so the next change of channel applies the stored state
    // once more.
    panel->OnConnected();
    panel->OnChannelChanged(1002);
    TakeDetails();
    EXPECT_EQ(Value("nodi"), 1);
}

TEST_F(ClientPanelCallbacksTest, ThePresetLampOfTheChannelLightsAndTheCompactWindowShowsTheNumber)
{
    OpenPanel();
    kivUbo* compact = OpenWindow("blnd");
    // The number needs an item called 'disp' to land in. It is made on the spot and added to the
    // open window before the channel changes.
    compact->ChildsAdd([] {
        auto* display = new kivUbo;
        display->Dynamic();
        display->SetSignature(kivCode("disp"));
        return display;
    }());
    panel->OnChannelChanged(1002);
    // Adding n to the code of 'pre0' steps through 'pre1' to 'pre5'. Channel 1002 has to light
    // number 2 and leave the other five dark.
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(panel->GetItemNamed(kivCode("pre0") + n, kivCode("ligh"))->IsVisible(), n == 2) << n;
    kivText shown;
    compact->GetItemNameText(kivCode("disp"), shown);
    EXPECT_STREQ(shown.c_text(), "10.02");
}

TEST_F(ClientPanelCallbacksTest, CueSoundsAreServedWholeOrNotAtAll)
{
    OpenPanel();
    std::string name = "online.raw";
    EXPECT_EQ(panel->OnGetResourceSize(name), 10);
    // The buffer starts zeroed, so the checks can tell an untouched buffer from a filled one: byte
    // 0 is still 0 after the refusal, and byte 9, the last, is 1 after the load.
    char buffer[10] = {};
    EXPECT_FALSE(panel->OnLoadResource(name, buffer, 9)) << "a size other than the stored one";
    EXPECT_EQ(buffer[0], 0);
    EXPECT_TRUE(panel->OnLoadResource(name, buffer, 10));
    EXPECT_EQ(buffer[9], 1);
    std::string missing = "zms.raw";
    // An unknown name is answered with -1, which cannot be mistaken for the size of a stored
    // sound.
    EXPECT_EQ(panel->OnGetResourceSize(missing), -1);
}

TEST_F(ClientPanelCallbacksTest, TheOnAirCountIsPutInWithoutUsingTheTranslationAsAFormat)
{
    OpenPanel();
    engine().channel.permissions = 0;
    engine().channel.users = {1, 2, 3};
    panel->OnChannelPeopleChanged();
    EXPECT_EQ(Text("onai"), "3 ]on the air[");
    // Used as a printf format, this text would make %s read and %n write through arguments that
    // were never passed. Only the %d may be replaced, here by 3, and the other signs must come out
    // as they are.
    engine().translations["%d ]on the air["] = "%s%n: %d on air, %x";
    panel->OnChannelPeopleChanged();
    EXPECT_EQ(Text("onai"), "%s%n: 3 on air, %x");
}

TEST_F(ClientPanelCallbacksTest, MessagesOpenTheMessageBox)
{
    OpenPanel();
    panel->OnUserMessagesListUpdated();
    // No message box is open beforehand, so the callback has to open it first; the refresh of its
    // pane is then expected among the commands.
    EXPECT_EQ(app.opened, (Journal{"mebx"}));
    EXPECT_TRUE(std::find(app.commands.begin(), app.commands.end(), "mebx/pane refr 0") != app.commands.end());
}

TEST_F(ClientPanelCallbacksTest, TalkNewsReachesThePeopleWheelOnlyWhileItIsOpen)
{
    OpenPanel();
    // With the wheel closed the yield sends nothing at all, and it is not kept for later: the
    // final list holds one yield, the one sent after the opening.
    panel->OnReceivedTalkYield(7);
    EXPECT_TRUE(app.commands.empty());
    OpenWindow("peWi");
    panel->OnReceivedTalkYield(7);
    engine().people[8] = Person(8, "bob");
    EngineTalker(8);
    EngineTalker(-1);
    EXPECT_EQ(app.commands, (Journal{"peWi/pane/disp yeld 7", "peWi/pane/disp star 8", "peWi/pane/disp ends 8"}));
}

namespace
{
// The map window with a browser that notes its scripts.
class ScriptedMapWindow : public VokeriApplication::GeoWindow
{
public:
    // Scripts are added in the order the window runs them. Tests clear the list to see only what
    // the next callback sends.
    Journal scripts;

protected:
    // The browser hooks are left empty, so no real browser is needed, while the scripts are still
    // built by GeoWindow's own code.
    void AttachBrowser(kivUbo*) override {}
    void OpenBrowserUrl(const kivText&) override {}
    void ExecJavascript(const kivText& script) override { scripts.emplace_back(script.c_text()); }
    void BrowserResized() override {}
};

// Builds the expected script with JavaScriptCall, so a test need not spell out the quoting. The
// coordinates are compared as text, digit for digit. In the tests the index is 0 for the first
// person placed and 1 for the next, and the picture is 0 for another user, 2 for the user's own
// fix and 3 for his stored place.
std::string Marker(int index, const char* name, const char* latitude, const char* longitude, int picture)
{
    return VokeriApplication::JavaScriptCall("updateMarkerPosition")
        .Argument(std::to_string(index).c_str())
        .Argument(name)
        .Argument(latitude)
        .Argument(longitude)
        .Argument(VokeriApplication::GeoWindow::kPictures[picture])
        .Script()
        .c_text();
}
}

TEST_F(ClientPanelCallbacksTest, PositionsReachTheOpenMapAsMarkers)
{
    app.MakeWindowsWith("geow", [this] { return new windowtest::Headless<ScriptedMapWindow>(app.closed); });
    OpenPanel();
    engine().userId = 3;
    engine().people[3] = Person(3, "me");
    engine().people[8] = Person(8, "bob");
    engine().people[8].position = "45.5,9.25,0";
    engine().settings["public.gps.position"] = "41.9,12.5";
    panel->OnReceivedGPSUpdate(8); // no map open yet: goes nowhere

    auto* map = dynamic_cast<ScriptedMapWindow*>(OpenWindow("geow"));
    ASSERT_NE(map, nullptr);
    // Returns the marker scripts run since the last call and empties the list. The rfind with
    // position 0 matches only at the start of the script, so other calls to the map are left out.
    const auto markers = [map] {
        Journal found;
        for (const std::string& script : map->scripts)
            if (script.rfind("updateMarkerPosition", 0) == 0)
                found.push_back(script);
        map->scripts.clear();
        return found;
    };
    // Throws away what opening the map has sent.
    markers();
    panel->OnReceivedGPSUpdate(8);
    TakeDetails();
    EXPECT_EQ(markers(), (Journal{Marker(0, "bob", "45.5", "9.25", 0)}));
    // User 99 has no entry, so there is neither a name nor a position to build a marker from.
    panel->OnReceivedGPSUpdate(99);
    TakeDetails();
    EXPECT_EQ(markers(), Journal{}) << "a user without details is not placed";
    panel->OnChannelConnected(true);
    TakeDetails();
    EXPECT_EQ(markers(), (Journal{Marker(1, "me", "41.9", "12.5", 3)})) << "the stored own place is a city";
    // The same marker, index 1, moves to the new place and changes from picture 3 to 2. No second
    // marker may appear for the user.
    std::string ownFix = "41.95,12.55";
    panel->OnUpdateUiGpsPosition(ownFix);
    TakeDetails();
    EXPECT_EQ(markers(), (Journal{Marker(1, "me", "41.95", "12.55", 2)}));
}

// A service that does not answer: each callback that needs a person's details returns at
// once with what the engine holds, the pump runs and a click lands meanwhile, and the
// details show once they come.
TEST_F(ClientPanelCallbacksTest, CallbacksKeepThePanelAnsweringWhileTheServiceIsSilent)
{
    app.MakeWindowsWith("geow", [this] { return new windowtest::Headless<ScriptedMapWindow>(app.closed); });
    OpenPanel();
    const std::string picture = folder / "eve.png";
    TempFolder::WriteFile(picture, bitmaptest::Solid(8, 8, 0x336699FF));
    engine().userId = 5;
    engine().people[5] = Person(5, "me", true);
    engine().people[7] = Person(7, "ann");
    engine().people[9] = Person(9, "eve", true, true);
    // The picture, like the position set below, belongs to the details and must not show before
    // the service has answered.
    engine().people[9].image = {picture, 3};
    engine().people[9].position = "45.5,9.25,0";
    engine().channel.adminid = 9;
    engine().channel.users = {7, 9};
    engine().channel.permissions = 0;
    auto* map = dynamic_cast<ScriptedMapWindow*>(OpenWindow("geow"));
    ASSERT_NE(map, nullptr);
    map->scripts.clear();
    const auto event = [this](int kind, int user) {
        Vokeri::ChannelEventInfo info;
        info.kind = kind;
        info.userId = user;
        panel->OnChannelEvent(info);
    };
    // Puts the text and the picture's visibility into one string, so a single comparison covers
    // both.
    const auto line = [this] { return Text("pein") + (Visible("usic") ? " +picture" : ""); };
    using Kind = Vokeri::ChannelEventInfo;
    // Each case is read three times with the same function: right after the callback, after a few
    // ticks and a click, and when the details have come. The first two must match atOnce, the last
    // one after. The name and the administrator mark are there at once; the parentheses, the staff
    // mark and the picture come with the details.
    const struct
    {
        const char* name;
        std::function<void()> callback;
        std::function<std::string()> shown;
        const char* atOnce;
        std::string after;
    } cases[] = {
        {"a channel event", [&] { event(Kind::Entered, 9); }, line, "eve ]-admin-[ ]*USEREVENT_ENTERED[",
         "(eve) ]-staff-[ ]-admin-[ ]*USEREVENT_ENTERED[ +picture"},
        {"an event of nobody after it",
         [&] {
             // The details asked for by the first event come when the second has already emptied
             // the line. They belong to an event no longer shown and must not bring it back.
             event(Kind::Entered, 9);
             event(Kind::None, 0);
         },
         line, "", ""},
        {"a newer event's line", [&] { event(Kind::Left, 7); }, line, "ann ]*USEREVENT_LEFT[", "ann ]*USEREVENT_LEFT["},
        {"the people on the air", [&] { panel->OnChannelPeopleChanged(); }, [&] { return Text("peop"); }, "ann eve ",
         "ann (eve) "},
        {"a position", [&] { panel->OnReceivedGPSUpdate(9); },
         [&] {
             // Joins the marker scripts into one string. Nothing is placed while the service is
             // silent, as the position is part of the details; afterwards exactly one marker is
             // expected.
             std::string placed;
             for (const std::string& script : map->scripts)
                 placed += script.rfind("updateMarkerPosition", 0) == 0 ? script : "";
             return placed;
         },
         "", Marker(0, "eve", "45.5", "9.25", 0)},
        {"the own do-not-disturb state",
         [&] {
             // The connection arms the step and the change of channel starts it, but the flag
             // comes with the details, so the item goes from 0 to 1 only when they arrive.
             panel->OnConnected();
             panel->OnChannelChanged(1000);
         },
         [&] { return std::to_string(Value("nodi")); }, "0", "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The service is made silent before the callback, so the details cannot come early and
        // hide a call that waits for them.
        engine().stall.Close();
        c.callback();
        EXPECT_EQ(c.shown(), c.atOnce);
        // A level of 0.25 shows as 250 on the meter, which can happen only if the ticks are still
        // served.
        engine().inputLevel = 0.25f;
        Tick(3);
        EXPECT_EQ(Value("meti"), 250) << "the pump runs";
        // Drops the calls noted so far, so the volume call found next was caused by this click.
        // The position 200 stands for a volume of 1, as input counts 200 per unit.
        engine().Clear();
        Hit("inpV", 200);
        EXPECT_TRUE(engine().Called("SetInputVolume(1)")) << "a click lands";
        EXPECT_EQ(c.shown(), c.atOnce) << "the details have not come";
        // Back to 0, so that the next case has to bring the meter up to 250 again.
        engine().inputLevel = 0;
        engine().stall.Open();
        TakeDetails();
        EXPECT_EQ(c.shown(), c.after);
    }
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}

// A talk that starts and ends while the service is silent reaches the talk history once
// the talker's details have come: its start first, then its end.
TEST_F(ClientPanelCallbacksTest, ATalkHeardWhileTheServiceIsSilentReachesTheHistoryInOrder)
{
    UseTalkHistory();
    OpenPanel();
    engine().people[8] = Person(8, "bob", false, true);
    engine().people[8].code = "0A1B";
    kivUbo* history = OpenWindow("tahi");
    ASSERT_NE(history, nullptr);
    kivUbo* rows = history->GetItemNamed(kivCode("pane"), kivCode("list"), kivCode("cont"));
    // Reads the list's first row, so there must be one: the test asserts the count before it calls
    // this.
    const auto row = [rows](const char* item) {
        kivText text;
        rows->GetItemIndex(0)->GetItemNameText(Code(item), text);
        return std::string(text.c_text());
    };
    // The whole talk, start and end, passes in two ticks while no details can arrive. The panel
    // has to hold both back for the history and deliver them in that order.
    engine().stall.Close();
    engine().talkingId = 8;
    panel->OnTimerCallback();
    engine().talkingId = -1;
    panel->OnTimerCallback();
    EXPECT_EQ(rows->GetCount(), 0) << "the talker's details have not come";
    EXPECT_EQ(Text("pein"), "bob ]*USEREVENT_STOP[") << "the line follows the talk meanwhile";
    engine().stall.Open();
    TakeDetails();
    ASSERT_EQ(rows->GetCount(), 1);
    // The space before "staff" belongs to the quality text, which begins with one when it has a
    // mark.
    EXPECT_EQ(row("name") + "|" + row("qual") + "|" + row("opco"), "bob| staff|0A1B");
    // The duration stays empty as long as a talk is open. An end delivered before its start would
    // find no row to close and leave it empty.
    EXPECT_NE(row("dura"), "") << "its end came after its start";
    EXPECT_EQ(engine().stall.CloserWaits(), 0);
}

TEST_F(ClientPanelCallbacksTest, ChannelPhotosReachTheOpenPhotoWindow)
{
    app.MakeWindowsWith("phot",
                        [this] { return new windowtest::Headless<VokeriApplication::PhotoWindow>(app.closed); });
    // The pane's content comes from the photopane.xml layout as a child of this small window, and
    // the checks below work on that real pane.
    TempFolder::WriteFile(folder / "Test.frs/layouts/phot.xml", "<kiv><content><name>phot</name><itemslist>" +
                                                                    Item("iCon", "pane", Child("photopane.xml")) +
                                                                    "</itemslist></content></kiv>");
    const std::string photo = folder / "received.png";
    TempFolder::WriteFile(photo, bitmaptest::Solid(8, 4, 0x0000FFFF));
    OpenPanel();
    engine().channelPhotoPath = photo;
    panel->OnReceivedPhotoUpdate(0);

    kivUbo* window = OpenWindow("phot");
    ASSERT_NE(window, nullptr);
    kivUbo* pane = window->GetItemNamed(kivCode("pane"));
    ASSERT_NE(dynamic_cast<VokeriApplication::PhotoWindowPane*>(pane), nullptr);
    const auto counter = [pane] {
        kivText text;
        pane->GetItemNamed(kivCode("cntr"))->GetText(text);
        return std::string(text.c_text());
    };
    EXPECT_EQ(counter(), "0") << "photos before the window opened are not kept";
    // The same file is announced twice and counts as two photos: the panel goes by the callbacks
    // and does not compare the pictures.
    panel->OnReceivedPhotoUpdate(0);
    panel->OnReceivedPhotoUpdate(0);
    EXPECT_EQ(counter(), "2 / 2");
    // An empty path means that the engine has no photo to hand over, so the callback must leave
    // the counter as it is.
    engine().channelPhotoPath.clear();
    panel->OnReceivedPhotoUpdate(0);
    EXPECT_EQ(counter(), "2 / 2") << "no photo to read adds nothing";
}

TEST_F(ClientPanelCallbacksTest, TalksAndYieldsReachTheOpenTalkHistoryWithTheTalkersMarks)
{
    UseTalkHistory();
    OpenPanel();
    engine().people[8] = Person(8, "bob", false, true);
    engine().people[8].code = "0A1B";
    engine().people[9] = Person(9, "carl");
    engine().people[9].code = "0C2D";
    engine().channel.adminid = 8;
    // No entry for 42 is added to the people, so the user's own talk further down has to appear as
    // "unknown", without marks or code.
    engine().userId = 42; // no details
    EngineTalker(8);      // no history open: nothing kept
    EngineTalker(-1);

    kivUbo* history = OpenWindow("tahi");
    ASSERT_NE(dynamic_cast<VokeriApplication::TalkHistoryWindow*>(history), nullptr);
    kivUbo* rows = history->GetItemNamed(kivCode("pane"), kivCode("list"), kivCode("cont"));
    // Newest first, each "name|quality|code|duration", an open talk's duration as "open".
    const auto shown = [rows] {
        Journal lines;
        for (long i = 0; i < rows->GetCount(); ++i)
        {
            std::string line;
            // The duration is read last, so a line that ends in a bar is one whose duration is
            // empty, which means that the talk is still open.
            for (const char* item : {"name", "qual", "opco", "dura"})
            {
                kivText text;
                rows->GetItemIndex(i)->GetItemNameText(Code(item), text);
                line += std::string(line.empty() ? "" : "|") + text.c_text();
            }
            lines.push_back(line.back() == '|' ? line + "open" : line);
        }
        return lines;
    };
    EXPECT_EQ(shown(), Journal{});
    EngineTalker(8);
    EXPECT_EQ(shown(), (Journal{"bob| staff admin|0A1B|open"}));
    // The yield is put in while bob still talks, so his row is no longer the newest. The end must
    // close his row and not simply the one on top.
    panel->OnReceivedTalkYield(9);
    TakeDetails();
    EngineTalker(-1);
    Journal lines = shown();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "carl||0C2D|Yields");
    // Only the beginning is compared, because the duration depends on how long the test took.
    EXPECT_EQ(lines[1].rfind("bob| staff admin|0A1B|", 0), 0u) << lines[1];
    EXPECT_NE(lines[1], "bob| staff admin|0A1B|open") << "the end closed bob's talk";

    engine().channel.adminid = 0;
    panel->OnTalkStartAck(); // the user's own talk, without details
    TakeDetails();
    EXPECT_EQ(shown().front(), "unknown|||open");
    // The end closes the row at once; there is no wait for details here.
    panel->OnTalkEnds();
    EXPECT_NE(shown().front(), "unknown|||open");
    panel->OnReceivedTalkYield(9);
    TakeDetails();
    // The mark changes between two yields of the same person, and the newer row must show it, so
    // the details are taken afresh for each yield.
    engine().people[9].stf = true;
    panel->OnReceivedTalkYield(9);
    TakeDetails();
    EXPECT_EQ(shown().front(), "carl| staff|0C2D|Yields") << "staff, not the channel's administrator";
    // The five rows are bob's talk, carl's first yield, the user's own talk and carl's two later
    // yields.
    EXPECT_EQ(shown().size(), 5u);
}

// The callbacks work on the panel's items: one called from another thread than the UI
// thread stops a debug or sanitizer build at once, naming itself.
using ClientPanelCallbacksDeathTest = ClientPanelCallbacksTest;

// GoogleTest runs suites whose name ends in DeathTest ahead of the others. The alias gives this
// test such a name and keeps the same fixture.
TEST_F(ClientPanelCallbacksDeathTest, ACallbackFromAnotherThreadStopsNamingItself)
{
#ifndef VOKERI_THREAD_CHECKS
    // The skip returns from the test. Without the checks the calls would not stop, and each
    // expected death would fail.
    GTEST_SKIP() << "this build leaves the UI-thread checks out";
#endif
    // The child re-runs the test from the start instead of forking this threaded one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OpenPanel();
    using Panel = VokeriApplication::ClientPanel;
    // The name is also part of the expected message, so it has to be the method's exact name.
    const struct
    {
        const char* name;
        std::function<void(Panel&)> call;
    } cases[] = {
        {"OnTalkEnabled", [](Panel& p) { p.OnTalkEnabled(); }},
        {"OnTalkDisabled", [](Panel& p) { p.OnTalkDisabled(); }},
        {"OnChannelChanged", [](Panel& p) { p.OnChannelChanged(1000); }},
        {"OnConnected", [](Panel& p) { p.OnConnected(); }},
        {"OnGetResourceSize",
         [](Panel& p) {
             std::string name = "online.raw";
             p.OnGetResourceSize(name);
         }},
    };
    // Each call dies in a child process, so the panel here stays usable for the next case. The
    // join keeps the child from going on before the other thread has made its call.
    for (const auto& c : cases)
        EXPECT_DEATH(std::thread([&] { c.call(*panel); }).join(),
                     std::string("ClientPanel::") + c.name + ".* called off the UI thread")
            << c.name;
}
}
