// The main panel's controls: keys, item hits, presets and favourites, the menu bar's
// commands and the commands other windows send it.
#include "Windows/People/AskNewUserMessageWindow.h"
#include "Shell/ClientPanelFixture.h"
#include "Shell/Favourites.h"
#include "kivKeyboard.h"
#include "kivUiNativeKeys.h"

#include <functional>

namespace paneltest
{
// Drives a headless main panel through its public entry points (keys, item hits, menu codes,
// window commands, hot-key and remote callbacks) and compares what reaches the recording engine
// and the application's journals. The tests start on channel 1234 with empty call and command
// lists. Most are tables of rows run against one shared panel, so a loop clears the journals
// before a row and sometimes undoes what the row left behind. Searches and reads of administration
// rights finish off the UI thread, so their results are checked only after AwaitSearch or
// TakeDetails; closing the engine's stall holds them back to show that the panel keeps working.
class ClientPanelCommandsTest : public ClientPanelFixture
{
protected:
    // The base call has to come first, because it writes the layouts and starts the application
    // that OpenPanel needs. OpenPanel already empties the journals, but the channel change after
    // it may add entries, so they are emptied again. Channel 1234 is the base for expectations
    // such as 1233 and 1235 for one step down or up.
    void SetUp() override
    {
        ClientPanelFixture::SetUp();
        OpenPanel();
        panel->OnChannelChanged(1234);
        engine().Clear();
        app.commands.clear();
    }

    void Keys(const std::string& keys)
    {
        // The cast keeps a character above 127 from being sign-extended into a huge key code where
        // char is signed.
        for (char key : keys)
            panel->OnKeyDown(static_cast<unsigned char>(key));
    }
    // Matches a whole journal entry, path, code and value together, among the commands noted since
    // the last clear. "autk atko 1" would not match an entry with the value 0.
    bool Sent(const std::string& command)
    {
        return std::find(app.commands.begin(), app.commands.end(), command) != app.commands.end();
    }
};

TEST_F(ClientPanelCommandsTest, TypedDigitsShowAsTheyComeAndTheFourthTunes)
{
    // An underscore stands for a digit still to come. Leading zeros count towards the four digits
    // but not in the number, so "0042" shows as 00.42 and tunes to 42.
    const struct
    {
        const char* keys;
        const char* shown;
        const char* tuned; // the SetChannel call, or "" for none
    } cases[] = {
        {"1", "1_.__", ""},
        {"12", "12.__", ""},
        {"123", "12.3_", ""},
        {"123x", "12.34", ""}, // a letter drops the digits: the current channel again
        {"1523", "15.23", "SetChannel(1523)"},
        {"0042", "00.42", "SetChannel(42)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        engine().Clear();
        Keys(c.keys);
        EXPECT_EQ(Text("infc"), c.shown);
        // An empty expectation begins with the terminating zero, so the row wants no SetChannel
        // call at all. This also catches a panel that tunes after three digits or fewer.
        EXPECT_EQ(engine().Count("SetChannel"), *c.tuned ? 1 : 0);
        if (*c.tuned)
        {
            EXPECT_TRUE(engine().Called(c.tuned));
        }
        // Drops digits left over from the row. Without it "1" would still be pending when "12" is
        // typed, and the panel would see 112.
        panel->OnKeyDown('x');
    }
}

TEST_F(ClientPanelCommandsTest, KeysTalkTuneAndRecallPresets)
{
    // The letters pick presets from 'a' as the first, so 'D' gives the fourth, 1003, and both
    // cases of letter work. The right arrow gives 1235 although the row before asked for 1233:
    // asking the engine for a channel does not move the panel's current channel, which here stays
    // 1234 until OnChannelChanged.
    const struct
    {
        unsigned long key;
        const char* call;
    } cases[] = {
        {' ', "TalkStart"},
        {kivUiNativeKeys::kLeftArrow, "SetChannel(1233)"},
        {kivUiNativeKeys::kRightArrow, "SetChannel(1235)"},
        {kivUiNativeKeys::kUpArrow, "ChannelSearchBackward"},
        {kivUiNativeKeys::kDownArrow, "ChannelSearchForward"},
        {'a', "SetChannel(1000)"},
        {'D', "SetChannel(1003)"},
        {kivUiNativeKeys::kTab, "TalkStart"},
    };
    for (const auto& c : cases)
    {
        engine().Clear();
        panel->OnKeyDown(c.key);
        // Only the up and down arrows start a search; for the other keys nothing is pending and
        // this returns at once.
        AwaitSearch();
        EXPECT_EQ(engine().calls, (std::vector<std::string>{c.call})) << c.key;
    }
    // Tab follows the talk state reported to the panel, not the keys pressed before. The Tab row
    // above still starts a talk although space had already asked for one; only after this report
    // does Tab end it.
    panel->OnTalkStarts();
    engine().Clear();
    panel->OnKeyDown(kivUiNativeKeys::kTab);
    panel->OnKeyUp(' ');
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"TalkEnd", "TalkEnd"})) << "Tab ends a talk; space lets go";
}

TEST_F(ClientPanelCommandsTest, KeysOfMenuShortcutsAreNoPanelKeys)
{
    auto* keyboard = dynamic_cast<kivKeyboard*>(panel->GetKeyboard());
    ASSERT_NE(keyboard, nullptr);
    // The keys cover a preset letter, digits and the talk key, since these are handled separately.
    // Adding shift to the modifier must not let the upper-case preset letter through either.
    for (unsigned long modifier : {kivKeyboard::kCommandBit, kivKeyboard::kOptionBit, kivKeyboard::kControlBit})
    {
        SCOPED_TRACE(modifier);
        keyboard->ParseModifiersChanged(modifier);
        Keys("ad12 ");
        EXPECT_TRUE(engine().calls.empty()) << "no preset, digit or talk under a shortcut's modifier";
        keyboard->ParseModifiersChanged(modifier | kivKeyboard::kShiftBit);
        Keys("D");
        EXPECT_TRUE(engine().calls.empty());
    }
    // The call replaces the whole modifier state, so the control bit left by the last round is
    // gone and only shift is held.
    keyboard->ParseModifiersChanged(kivKeyboard::kShiftBit);
    Keys("D");
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"SetChannel(1003)"})) << "shift alone still types";
    keyboard->ParseModifiersChanged(0);
}

TEST_F(ClientPanelCommandsTest, HitsOnTheControls)
{
    // The knobs' values are scaled differently: the input volume is the value divided by 200 (1000
    // gives 5, 200 gives 1), the output volume the value divided by 500 (1000 gives 2, 250 gives
    // 0.5). 'swP1' counts presets from zero and so tunes to 1001.
    const struct
    {
        const char* item;
        long value;
        std::vector<std::string> calls;
    } cases[] = {
        {"talk", 1, {"TalkStart"}},
        {"talk", 0, {"TalkEnd"}},
        {"fiin", 0, {"SetChannel(1235)"}},
        {"fidc", 0, {"SetChannel(1233)"}},
        {"scin", 0, {"ChannelSearchForward"}},
        {"scdc", 0, {"ChannelSearchBackward"}},
        {"disp", 1500, {"SetChannel(1500)"}},
        {"swP1", 0, {"SetChannel(1001)"}},
        {"smi3", 0, {"SendBreakEvent(3)"}},
        {"smi7", 0, {"SendBreakEvent(7)"}},
        {"last", 0, {"PlayLastMessage"}},
        {"inpV", 1000, {"SetInputVolume(5)"}},
        {"inpV", 200, {"SetInputVolume(1)"}},
        {"outV", 1000, {"SetOutputVolume(2)"}},
        {"outV", 250, {"SetOutputVolume(0.5)"}},
        {"nodi", 1, {"SetNoDisturbStatus(true)"}},
        {"thru", 1, {"WriteSetting(public.playthru, 1)", "ApplyRuntimeSettings"}},
        {"atko", 1, {"ApplyAutoTalk(true)"}},
        {"hold", 1, {"TalkEnd"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.value));
        engine().Clear();
        Hit(c.item, c.value);
        AwaitSearch();
        EXPECT_EQ(engine().calls, c.calls);
    }
    // The table left 'nodi' on, so it is switched off first; the mute seen afterwards then comes
    // from this change and not from the earlier row.
    Hit("nodi", 0);
    EXPECT_EQ(Value("mute"), 0);
    Hit("nodi", 1);
    EXPECT_EQ(Value("mute"), 1) << "not to be disturbed mutes";
    EXPECT_EQ(app.sound.back(), "mute");
}

TEST_F(ClientPanelCommandsTest, TheTalkHoldButtonTogglesTheTalkButton)
{
    // Puts the talk button in a known released state. The TalkEnd this causes is cleared, so the
    // two hits below account for the whole call list.
    Hit("talk", 0);
    engine().Clear();
    panel->OnHitName(kivCode("talh"));
    panel->OnHitName(kivCode("talh"));
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"TalkStart", "TalkEnd"}));
}

TEST_F(ClientPanelCommandsTest, TheVoiceActivationBoxGoesToItsWindowWhenOpen)
{
    // With the window open the hit becomes a command to it and the engine is left alone. With it
    // closed, as in the table of hits, the same box calls ApplyAutoTalk directly.
    OpenWindow("autk");
    Hit("atko", 1);
    EXPECT_TRUE(Sent("autk atko 1"));
    EXPECT_FALSE(engine().Called("ApplyAutoTalk(true)"));
}

TEST_F(ClientPanelCommandsTest, FavouritesFromTheStoredText)
{
    // Zeros, empty entries, words and numbers outside the range of int are dropped, and the rest
    // move up. A list shorter than six is filled with 1000, while a longer one keeps its extra
    // entries. The last row has values just past 32 bits and one past 64 bits, which must be
    // dropped and not wrapped into some other channel.
    const struct
    {
        const char* stored;
        std::vector<int> favourites;
    } cases[] = {
        {"", {1000, 1000, 1000, 1000, 1000, 1000}},
        {"1001,0,1003", {1001, 1003, 1000, 1000, 1000, 1000}},
        {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5, 6, 7}},
        {"12,abc,,13", {12, 13, 1000, 1000, 1000, 1000}},
        {"4294967296,1001,99999999999999999999,-2147483649", {1001, 1000, 1000, 1000, 1000, 1000}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        RecordingClient store;
        store.settings["ui.favourites"] = c.stored;
        VokeriApplication::Favourites favourites;
        favourites.Load(store);
        std::vector<int> loaded;
        for (int n = 0; n < favourites.Count(); ++n)
            loaded.push_back(favourites.At(n));
        EXPECT_EQ(loaded, c.favourites);
    }
}

TEST_F(ClientPanelCommandsTest, StoringAPresetShowsSavesAndTunesAgain)
{
    // Presets count from zero, so 'stP2' replaces the third entry, 1002, with the current channel.
    // The tuning call comes even though the panel is already on 1234.
    Hit("stP2", 0);
    EXPECT_EQ(PresetText(2), "12.34");
    EXPECT_EQ(engine().settings["ui.favourites"], "1000,1001,1234,1003,1004,1005");
    EXPECT_TRUE(engine().Called("SetChannel(1234)"));
}

TEST_F(ClientPanelCommandsTest, AddingAndRemovingFavouritesKeepsSixPresets)
{
    // The channel list has to be open to receive the refresh; its 'pane' item notes the command
    // together with the channel that changed.
    OpenWindow("chLi");
    app.commands.clear();
    EXPECT_TRUE(panel->OnMenu(kivCode("FaAd")));
    EXPECT_EQ(engine().settings["ui.favourites"], "1000,1001,1002,1003,1004,1005,1234");
    EXPECT_TRUE(Sent("chLi/pane refr 1234"));
    app.commands.clear();
    EXPECT_TRUE(panel->OnMenu(kivCode("FaAd")));
    EXPECT_TRUE(app.commands.empty()) << "an existing favourite changes nothing";

    // Removal acts on the current channel, so the test moves there first. Seven entries become six
    // and the later ones shift left, with no filling needed.
    panel->OnChannelChanged(1001);
    EXPECT_TRUE(panel->OnMenu(kivCode("FaRe")));
    EXPECT_EQ(engine().settings["ui.favourites"], "1000,1002,1003,1004,1005,1234");
    // Taking one of six would leave five, so a 1000 is appended at the end.
    panel->OnChannelChanged(1002);
    EXPECT_TRUE(panel->OnMenu(kivCode("FaRe")));
    EXPECT_EQ(engine().settings["ui.favourites"], "1000,1003,1004,1005,1234,1000") << "six presets stay";
    EXPECT_EQ(panel->GetFavourites().Count(), 6);
    // 1234 is already the fifth entry. Storing it over the filler in the sixth leaves it in the
    // list twice: storing a preset, unlike adding a favourite, does not look for duplicates.
    panel->OnChannelChanged(1234);
    engine().Clear();
    Hit("stP5", 0);
    EXPECT_EQ(engine().settings["ui.favourites"], "1000,1003,1004,1005,1234,1234") << "the last preset still stores";
}

TEST_F(ClientPanelCommandsTest, OnlyThePresetOfTheCurrentChannelIsLitAfterARemoval)
{
    // Draws the six preset lamps as text, a star for a lit one. Adding n to the code 'pre0' raises
    // its last character, giving 'pre1' to 'pre5'.
    const auto lit = [this] {
        std::string shown;
        for (unsigned long n = 0; n < VokeriApplication::Favourites::kPresets; ++n)
            shown += panel->GetItemNamed(kivCode("pre0") + n, kivCode("ligh"))->IsVisible() ? '*' : '.';
        return shown;
    };
    panel->OnChannelChanged(1005);
    EXPECT_EQ(lit(), ".....*");
    EXPECT_TRUE(panel->OnMenu(kivCode("FaRe")));
    EXPECT_EQ(PresetText(5), "10.00") << "the free preset is filled as at a start";
    EXPECT_EQ(lit(), "......") << "no preset holds the channel any more";
    // Removing 1002 from the third place moves 1003 into it. The lamp must go by the channel the
    // preset now holds, not by the position that was lit before.
    panel->OnChannelChanged(1002);
    EXPECT_TRUE(panel->OnMenu(kivCode("FaRe")));
    EXPECT_EQ(PresetText(2), "10.03");
    EXPECT_EQ(lit(), "......");
    // The added 1002 lights none of the six presets, as the single star below shows; it takes
    // storing it in the second preset to light one.
    EXPECT_TRUE(panel->OnMenu(kivCode("FaAd")));
    Hit("stP1", 0);
    EXPECT_EQ(lit(), ".*....") << "a stored preset lights at once";
}

TEST_F(ClientPanelCommandsTest, MenuCommands)
{
    // The profile command depends on this setting: a registered user gets the profile window, a
    // guest only a notice.
    engine().settings["public.isregisteredlogin"] = "1";
    const struct
    {
        const char* code;
        bool handled;
        std::vector<std::string> calls;
        std::vector<std::string> opened;
    } cases[] = {
        {"FaWi", true, {}, {"chLi"}},
        {"PeCh", true, {}, {"peLi"}},
        {"tahi", true, {}, {"tahi"}},
        {"spct", true, {}, {"spct"}},
        {"admi", true, {"ReadAdministrationAccess"}, {"admr"}},
        {"clme", true, {"UserMessagesListClear"}, {}},
        {"clpe", true, {"SeenPeopleClear"}, {}},
        {"conn", true, {"Disconnect", "Connect"}, {}},
        {"disc", true, {"Disconnect"}, {}},
        {"lgin", true, {"Disconnect"}, {"lgin"}},
        {"prfs", true, {"Disconnect"}, {"setp"}},
        {"regs", true, {"Disconnect"}, {"regi"}},
        {"uspr", true, {}, {"uspr"}},
        {"shma", true, {}, {}},
        {"nope", false, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        engine().Clear();
        app.opened.clear();
        EXPECT_EQ(panel->OnMenu(Code(c.code)), c.handled);
        // The administration window opens only once the rights have been read off the UI thread
        // and a tick has taken the answer. Checking earlier would find nothing opened for 'admi'.
        TakeDetails();
        EXPECT_EQ(engine().calls, c.calls);
        EXPECT_EQ(app.opened, c.opened);
    }
}

TEST_F(ClientPanelCommandsTest, AdministrationOpensTheWindowTheRightsAllow)
{
    // Without any rights the request window 'admr' opens. The same menu code leads to 'adfc' or
    // 'admi' depending on the rights and type the engine reports, so the choice cannot be made
    // before the read ends.
    const struct
    {
        bool admin, coadmin;
        int type;
        const char* code;
        const char* opened;
    } cases[] = {
        {false, false, 0, "admi", "admr"},
        {true, false, 1, "admi", "adfc"},
        {false, true, 0, "admi", "admi"},
        {true, false, 0, "chmo", "chmo"},
    };
    for (const auto& c : cases)
    {
        app.opened.clear();
        engine().permission.isAdmin = c.admin;
        engine().permission.isCoadmin = c.coadmin;
        engine().permission.type = c.type;
        panel->OnMenu(Code(c.code));
        TakeDetails();
        EXPECT_EQ(app.opened, (Journal{c.opened})) << c.code << " " << c.admin << c.coadmin << c.type;
        app.Manager()->DestroyWindow(Code(c.opened));
    }
}

// While the service is silent about the rights the panel keeps answering and opens no
// window; the answer opens the window of the newest choice, and a panel that closed
// meanwhile opens none.
TEST_F(ClientPanelCommandsTest, AdministrationWaitsForTheRightsOffTheUiThread)
{
    engine().permission.isAdmin = true;
    // Holds back the engine's answer, so both menu choices below are made while the rights are
    // still unknown. Both reads run in the end, but only the second choice, 'chmo', opens a
    // window.
    engine().stall.Close();
    panel->OnMenu(kivCode("admi"));
    panel->OnMenu(kivCode("chmo"));
    engine().inputLevel = 0.25f;
    Tick(3);
    EXPECT_EQ(Value("meti"), 250) << "the pump runs";
    Hit("inpV", 200);
    EXPECT_TRUE(engine().Called("SetInputVolume(1)")) << "a click lands";
    EXPECT_EQ(app.opened, Journal{}) << "the rights have not come";
    engine().inputLevel = 0;
    engine().stall.Open();
    TakeDetails();
    EXPECT_EQ(app.opened, Journal{"chmo"});
    EXPECT_EQ(engine().Count("ReadAdministrationAccess"), 2);
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";

    app.opened.clear();
    engine().stall.Close();
    panel->OnMenu(kivCode("admi"));
    // The panel closes while the read is still held, so the answer can only arrive afterwards.
    // TearDown calls OnClose again, so closing twice has to be harmless.
    panel->OnClose();
    engine().stall.Open();
    VokeriApplication::EngineTask::AwaitThreads();
    // Gives a leftover timer the chance to act on the finished read; without this step the check
    // could pass merely because nothing had run.
    app.clock.Advance(1);
    EXPECT_EQ(app.opened, Journal{}) << "a closed panel opens nothing";
}

TEST_F(ClientPanelCommandsTest, CloseAllResetsEveryWindowPosition)
{
    engine().settings["ui.windowposition.GeoWindow"] = "10,10";
    panel->OnMenu(kivCode("clal"));
    EXPECT_TRUE(Sent("main clal 0"));
    // Count goes by the beginning of a call, so writes for differently named windows are added up.
    // A change in the set of positions being reset changes this number.
    EXPECT_EQ(engine().Count("WriteSetting(ui.windowposition"), 16);
    EXPECT_EQ(engine().settings["ui.windowposition.GeoWindow"], "");
}

TEST_F(ClientPanelCommandsTest, CommandsFromOtherWindows)
{
    const struct
    {
        const char* code;
        unsigned long value;
        std::vector<std::string> calls;
        std::vector<std::string> opened;
    } cases[] = {
        {"prrl", 0, {"ApplyRuntimeSettings", "Connect"}, {}},
        {"faac", 1500, {"SetChannel(1500)"}, {}},
        {"mesg", 7, {}, {"nume"}},
        {"bell", 7, {}, {"nuin"}},
        {"Gmes", 7, {}, {"nume"}},
        {"uabu", 7, {}, {"nuab"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        engine().Clear();
        app.opened.clear();
        panel->OnCommand(Code(c.code), c.value, nullptr);
        EXPECT_EQ(engine().calls, c.calls);
        EXPECT_EQ(app.opened, c.opened);
        // The journal notes a window only when it is made. If the 'nume' from 'mesg' stayed open,
        // 'Gmes' could reuse it and the row would find nothing opened.
        for (const std::string& window : c.opened)
            app.Manager()->DestroyWindow(Code(window.c_str()));
    }
    panel->OnCommand(kivCode("disp"), 1042, nullptr);
    EXPECT_EQ(Text("infc"), "10.42");
    EXPECT_FALSE(engine().Called("SetChannel(1042)")) << "'disp' shows, never tunes";
    panel->OnCommand(kivCode("appf"), 0, nullptr);
    EXPECT_FALSE(panel->IsApplicationInFront());
    // The command's data is the address of a pointer for the panel to fill in. What comes back is
    // the panel's own audio object, so the caller must not delete it.
    VokeriApplication::AudioHardware* audio = nullptr;
    EXPECT_TRUE(panel->OnCommand(kivCode("auhd"), 0, &audio));
    EXPECT_EQ(audio, &panel->Audio());
}

// A message dialog that notes whom it was last asked to address as "<user> <group>".
class AddressedDialog : public VokeriApplication::AskNewUserMessageWindow
{
public:
    void Populate(int user, int group) override { addressee = std::to_string(user) + " " + std::to_string(group); }

    std::string addressee;
};

TEST_F(ClientPanelCommandsTest, MessageDialogsAreAddressedToTheUserOrTheGroup)
{
    // Replaces the plain recording windows for these three codes, so that the cast to
    // AddressedDialog below can succeed.
    for (const char* code : {"nume", "nuin", "nuab"})
        app.MakeWindowsWith(code, [this] { return new windowtest::Headless<AddressedDialog>(app.closed); });
    // The side not addressed is -1: user 7 gives "7 -1" and group 9 gives "-1 9". The dialogs are
    // not destroyed between rows, so a later row must replace the address an earlier one set.
    const struct
    {
        const char* code;
        unsigned long value;
        const char* dialog;
        const char* addressee;
    } cases[] = {
        {"mesg", 7, "nume", "7 -1"}, {"bell", 7, "nuin", "7 -1"}, {"Gmes", 9, "nume", "-1 9"},
        {"Gbel", 9, "nuin", "-1 9"}, {"uabu", 7, "nuab", "7 -1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        panel->OnCommand(Code(c.code), c.value, nullptr);
        auto* dialog = dynamic_cast<AddressedDialog*>(app.Manager()->FindWindowNamed(Code(c.dialog)));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->addressee, c.addressee);
    }
}

TEST_F(ClientPanelCommandsTest, OnlyWebAddressesAreOpened)
{
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf /", "\xff\xfehttp://x", ""})
        EXPECT_FALSE(VokeriApplication::ClientPanel::OnOpenBrowserPage(refused)) << refused;
    EXPECT_FALSE(VokeriApplication::ClientPanel::OnOpenBrowserPage(nullptr));
}

TEST_F(ClientPanelCommandsTest, TheHotKeyAndTheRemoteTalkAndSearch)
{
    panel->HotKeyPressed(nullptr);
    panel->HotKeyReleased(nullptr);
    panel->OnRemoteTalkStart();
    EXPECT_EQ(Value("talk"), 1) << "the talk button shows pressed";
    panel->OnRemoteTalkEnd();
    EXPECT_EQ(Value("talk"), 0);
    panel->OnRemoteScanForeward();
    panel->OnRemoteScanBackward();
    // The backward search is asked for while the forward one may still be running. It waits its
    // turn, which makes the order of the last two calls certain.
    AwaitSearch();
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"TalkStart", "TalkEnd", "TalkStart", "TalkEnd",
                                                        "ChannelSearchForward", "ChannelSearchBackward"}));
}

// A search waits for the service's reply off the UI thread: meanwhile the panel's pump
// runs and its controls answer; the engine tunes once the reply comes.
TEST_F(ClientPanelCommandsTest, ASearchWhileTheServiceIsSilentLeavesThePanelAnswering)
{
    const struct
    {
        const char* how;
        std::function<void()> search;
        const char* call;
    } cases[] = {
        {"the search button", [&] { Hit("scin", 0); }, "ChannelSearchForward"},
        {"the arrow key", [&] { panel->OnKeyDown(kivUiNativeKeys::kUpArrow); }, "ChannelSearchBackward"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        engine().Clear();
        engine().stall.Close();
        c.search();
        engine().inputLevel = 0.25f;
        Tick(3);
        EXPECT_EQ(Value("meti"), 250) << "the pump runs";
        Hit("inpV", 200);
        // The list must match exactly: the volume call is there and the search is not, because a
        // search shows up only after the service replies. It therefore comes second once the stall
        // opens.
        EXPECT_EQ(engine().calls, (std::vector<std::string>{"SetInputVolume(1)"})) << "a click lands; no reply yet";
        engine().inputLevel = 0;
        engine().stall.Open();
        AwaitSearch();
        EXPECT_EQ(engine().calls, (std::vector<std::string>{"SetInputVolume(1)", c.call}));
    }
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no search waited for the service on the UI thread";
}

TEST_F(ClientPanelCommandsTest, AGuestHasNoProfile)
{
    engine().settings["public.isregisteredlogin"] = "0";
    panel->OnMenu(kivCode("uspr"));
    // The notice is looked for after one run of the panel's pump, not straight after the menu
    // call.
    Tick();
    EXPECT_EQ(app.opened, (Journal{"smsg"})) << "the notice, not the profile";
}
}
