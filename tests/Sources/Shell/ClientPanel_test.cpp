// The main panel's life: what opening does, the 1/30 s pump, and the close and quit
// sequences.
#include "Shell/ClientPanelFixture.h"

namespace paneltest
{
class ClientPanelTest : public ClientPanelFixture
{
};

TEST_F(ClientPanelTest, OpeningTakesTheEngineStartsTheSoundAndLogsIn)
{
    engine().settings["public.playthru"] = "1";
    engine().autoTalk.on = true;
    // The window is built by hand here so that the two values above are in place before the panel
    // opens; the checks of "thru" and "atko" further down depend on them.
    mainWindow = app.CreateWindowNamed(kivCode("main"));
    ASSERT_TRUE(mainWindow->SetupChildsFromFile("holder.xml"));
    panel = dynamic_cast<TestPanel*>(mainWindow->FindItemNamed(kivCode("pane")));
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(engine().delegate, panel);
    EXPECT_TRUE(engine().Called("Connect"));
    EXPECT_TRUE(engine().Called("ApplyRuntimeSettings"));
    EXPECT_EQ(app.sound, Journal{}) << "the window comes up before the sound device opens";
    Tick();
    EXPECT_EQ(app.sound, (Journal{"stop", "start"})) << "the first tick restarts the sound";
    EXPECT_FALSE(Visible("nosd")) << "a sound device is open";
    // A second tick shows the restart happens a single time: the journal must still hold two
    // entries, not four.
    Tick();
    EXPECT_EQ(app.sound.size(), 2u) << "once";
    EXPECT_EQ(Text("pttT"), "]*PUSH_TO_TALK_BUTTON[");
    EXPECT_EQ(Value("sele"), 1);
    EXPECT_EQ(Value("thru"), 1);
    EXPECT_EQ(Value("atko"), 1);
    for (const char* lamp : {"noSV", "noCH", "noCD", "mus0", "stAD"})
        EXPECT_FALSE(Active(lamp)) << lamp;
    // Favourites are stored as whole hundredths and shown with two decimals, so 1000 reads "10.00"
    // on the first preset and 1005 reads "10.05" on the sixth.
    EXPECT_EQ(engine().settings["ui.favourites"], "1000,1001,1002,1003,1004,1005");
    EXPECT_EQ(PresetText(0), "10.00");
    EXPECT_EQ(PresetText(5), "10.05");
    EXPECT_EQ(panel->GetItemNamed(kivCode("infc"))->GetPosition().v, 20) << "the number sits 20 pixels lower";
}

TEST_F(ClientPanelTest, WithoutASoundDeviceThePanelSaysSo)
{
    OpenPanel();
    // Changing this after the opening still counts, because the device is first tried on the first
    // tick.
    panel->soundDevice = false;
    EXPECT_FALSE(Visible("nosd")) << "nothing is said before the device was tried";
    Tick();
    EXPECT_TRUE(Visible("nosd")) << "at start";
    panel->soundDevice = true;
    // The command looks at the device again at once, so no tick is needed between it and the
    // check.
    panel->OnCommand(kivCode("prrl"), 0, nullptr);
    EXPECT_FALSE(Visible("nosd"));
    panel->soundDevice = false;
    panel->OnCommand(kivCode("prrl"), 0, nullptr);
    EXPECT_TRUE(Visible("nosd")) << "after the preferences";
    EXPECT_TRUE(engine().Called("Connect")) << "the client runs on";
}

TEST_F(ClientPanelTest, EachTickPumpsTheEngineAndShowsTheMeters)
{
    OpenPanel();
    engine().inputLevel = 0.5f;
    engine().outputLevel = 0.25f;
    // Levels show in thousandths, so 0.5 gives 500. This one is 299, which drops to 200 in steps
    // of 100; the bar then climbs 0, 100, 200 over two ticks.
    engine().receiveBufferLevel = 0.2999f;
    Tick();
    EXPECT_EQ(Value("meti"), 500);
    EXPECT_EQ(Value("meto"), 250);
    EXPECT_EQ(Value("metb"), 100) << "the buffer's bar glides a step a tick";
    Tick();
    EXPECT_EQ(Value("metb"), 200) << "toward 299 rounded down to its step";
}

TEST_F(ClientPanelTest, TheClocksShowOnceASecondAndOnlyOnceLoggedIn)
{
    OpenPanel();
    // A marker text: it survives only as long as the panel leaves this clock alone.
    panel->SetItemNameText(kivCode("tico"), "kept");
    // At 1/30 s a tick, 29 ticks stop one short of the second, and the next tick completes it.
    Tick(29);
    EXPECT_EQ(Text("tilo"), "");
    Tick();
    EXPECT_EQ(Text("tilo"), "-:--:--");
    EXPECT_EQ(Text("tico"), "kept") << "the channel clock waits for the log-in";
    // 3725 s is 1 x 3600 + 2 x 60 + 5, hence "1:02:05"; the negative channel time below shows as
    // dashes.
    engine().sessionConnectedTime = 3725;
    engine().channelConnectedTime = -1;
    Tick(30);
    EXPECT_EQ(Text("tilo"), "1:02:05");
    EXPECT_EQ(Text("tico"), "-:--:--");
    engine().channelConnectedTime = 59;
    Tick(30);
    EXPECT_EQ(Text("tico"), "0:00:59");
}

TEST_F(ClientPanelTest, ClosingWhileLoggedOutClosesAtOnce)
{
    OpenPanel();
    EXPECT_TRUE(panel->OnAskClose());
    EXPECT_FALSE(engine().Called("Disconnect"));
}

TEST_F(ClientPanelTest, ClosingWhileLoggedInDisconnectsFirstAndQuitsOnTheDisconnection)
{
    OpenPanel();
    // Calling the engine's callback directly puts the panel in the logged-in state, where a close
    // request is refused until the disconnection arrives.
    panel->OnConnected();
    EXPECT_FALSE(panel->OnAskClose());
    EXPECT_TRUE(engine().Called("Disconnect"));
    panel->OnDisconnected();
    EXPECT_TRUE(std::find(app.commands.begin(), app.commands.end(), "aupl disc 0") == app.commands.end())
        << "a pending quit tells the player nothing";
    // The clock moves on before the journal is searched, so the command may come up to 0.2 s after
    // the disconnection.
    app.clock.Advance(0.2);
    EXPECT_TRUE(std::find(app.commands.begin(), app.commands.end(), "main dstr 0") != app.commands.end())
        << "the main window is told to go";
}

TEST_F(ClientPanelTest, TheThirdRefusedCloseRunsTheNormalShutDown)
{
    OpenPanel();
    panel->OnConnected();
    EXPECT_FALSE(panel->OnAskClose());
    EXPECT_FALSE(panel->OnAskClose());
    EXPECT_TRUE(app.Manager()->IsRunning());
    EXPECT_FALSE(engine().Called("AbandonWebRequests")) << "two requests still wait for the log-out";
    EXPECT_FALSE(panel->OnAskClose());
    EXPECT_FALSE(app.Manager()->IsRunning()) << "the event loop ends; End and the engine's destructor follow";
    EXPECT_TRUE(engine().Called("AbandonWebRequests")) << "the log-out in flight holds nothing up";
}

TEST_F(ClientPanelTest, ANewConnectionStartsTheCloseCountAgain)
{
    OpenPanel();
    panel->OnConnected();
    panel->OnAskClose();
    panel->OnAskClose();
    // Without this reset the next request would be the third and would end the event loop.
    panel->OnConnected();
    panel->OnAskClose();
    EXPECT_TRUE(app.Manager()->IsRunning());
}

TEST_F(ClientPanelTest, ClosingStopsTheSoundThePumpAndTheEngineThread)
{
    OpenPanel();
    panel->OnClose();
    EXPECT_EQ(app.sound.back(), "stop");
    EXPECT_EQ(engine().delegate, nullptr);
    // A pump still running would turn this level into 1000 on the meter.
    engine().inputLevel = 1.0f;
    Tick();
    EXPECT_EQ(Value("meti"), 0) << "no pump after the close";
    // A repeated close must be harmless; the test passes here simply by returning.
    panel->OnClose();
}
}
