/*
 * Checks how the window manager finds, makes, orders and closes windows, when the program ends,
 * who gets menu commands and how timed objects are called. The base fixture writes two layouts to
 * a temporary folder, starts the application and loads that folder; the derived fixtures add two
 * open windows or three Tickers. Time stands still until a test advances the ManualTimers clock,
 * so ticks and settling happen at exact points. The application's journal and its list of made
 * windows show which calls took place and in what order.
 */
#include "kivWindowManager.h"

#include "WindowTestApplication.h"

#include "TempFolder.h"
#include "kivResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace wintest;

namespace
{
std::string Layout(const char* code, const char* items = "")
{
    return std::string("<kiv><content><name>") + code + "</name><size>300,200</size><itemslist>" + items +
           "</itemslist></content></kiv>";
}

kivText AsText(const std::string& text)
{
    return kivText(text.c_str());
}

// The application started, with a resource folder holding the layouts of 'main' and
// 'abou' (the latter in a sub-folder).
class WindowManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string root = folder / "Test.frs";
        std::filesystem::create_directories(root + "/layouts/dialogs");
        TempFolder::WriteFile(root + "/kiv.frs", "");
        TempFolder::WriteFile(root + "/layouts/main.xml",
                              Layout("main", "<item><kind>butn</kind><name>talk</name></item>"));
        TempFolder::WriteFile(root + "/layouts/dialogs/about.xml", Layout("abou"));
        ASSERT_TRUE(app.Init());
        // The folder is loaded after Init and before a test asks for a window by code, because
        // SetFocusOrCreate takes its layouts from here.
        ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load(root.c_str()));
        manager = app.Manager();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { app.Exit(); }

    TestWindow* Open(unsigned long code) { return dynamic_cast<TestWindow*>(manager->SetFocusOrCreate(code)); }

    TempFolder folder;
    ManualTimers clock;
    // Declared after the clock because it is given its address: members are destroyed in reverse
    // order, so the clock outlives the application.
    TestApplication app{&clock};
    TestWindowManager* manager = nullptr;
};

TEST_F(WindowManagerTest, SetFocusOrCreateMakesOneWindowPerCodeAndBringsTheOpenOneToTheFront)
{
    TestWindow* main = Open(kivCode("main"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetSignature(), kivCode("main"));
    EXPECT_NE(main->FindItemNamed(kivCode("talk")), nullptr) << "children come from the layout";
    TestWindow* about = Open(kivCode("abou"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(manager->GetFrontWindow(false), about);

    // The code is already open, so the same window comes back and moves to the front; the count
    // stays 2 and nothing is added to made.
    EXPECT_EQ(Open(kivCode("main")), main);
    EXPECT_EQ(manager->GetCount(), 2);
    EXPECT_EQ(manager->GetFrontWindow(false), main);
    EXPECT_EQ(app.made, (std::vector<std::string>{"main", "abou"}));
}

TEST_F(WindowManagerTest, WindowsWithoutLayoutAreNotMade)
{
    // A layout has to be found before a window object is made, so made stays empty for all three
    // calls, the one with an explicit file name included.
    EXPECT_EQ(manager->Create(kivCode("none")), nullptr);
    EXPECT_EQ(manager->SetFocusOrCreate(kivCode("none")), nullptr);
    EXPECT_EQ(manager->SetFocusOrCreate(kivCode("none"), "missing.xml"), nullptr);
    EXPECT_EQ(manager->GetCount(), 0);
    EXPECT_TRUE(app.made.empty());
}

TEST_F(WindowManagerTest, AnExplicitLayoutNameIsUsedWhenNoWindowOfTheCodeIsOpen)
{
    // The explicit name is a path below the layouts folder. The code 'xxxx' matches no open window
    // and does not name the new one either.
    kivUbo* about = manager->SetFocusOrCreate(kivCode("xxxx"), "dialogs/about.xml");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->GetSignature(), kivCode("abou")) << "the window is named by its layout";
    // An open 'abou' wins over the file named here, so main.xml is not used.
    EXPECT_EQ(manager->SetFocusOrCreate(kivCode("abou"), "main.xml"), about);
}

TEST_F(WindowManagerTest, FindsWindowsByCodeAndNativeReference)
{
    TestWindow* main = Open(kivCode("main"));
    TestWindow* about = Open(kivCode("abou"));
    EXPECT_EQ(manager->FindWindowNamed(kivCode("abou")), about);
    EXPECT_EQ(manager->FindWindowNamed(kivCode("none")), nullptr);
    EXPECT_EQ(manager->FindWindowByRef(main->GetNativeWindowRef()), main);
    EXPECT_EQ(manager->FindWindowByRef(nullptr), nullptr);
}

TEST_F(WindowManagerTest, DestroyWindowClosesOnlyThatWindow)
{
    Open(kivCode("main"));
    Open(kivCode("abou"));
    manager->DestroyWindow(kivCode("main"));
    manager->DestroyWindow(kivCode("none"));
    EXPECT_EQ(manager->FindWindowNamed(kivCode("main")), nullptr);
    EXPECT_NE(manager->FindWindowNamed(kivCode("abou")), nullptr);
    EXPECT_EQ(manager->GetFrontWindow(false)->GetSignature(), kivCode("abou"));
    EXPECT_TRUE(manager->IsRunning());
}

// One combination of the two conditions for ending: auto-quit has to be on, and the question
// whether to quit has to be answered with yes.
struct QuitCase
{
    const char* name;
    bool autoQuit;
    bool allowQuit;
    bool running; // after the last window has gone
};

TEST_F(WindowManagerTest, TheLastWindowEndsTheProgramWhenAutoQuitIsOnAndQuittingIsAllowed)
{
    const QuitCase cases[] = {
        {"auto-quit on", true, true, false},
        {"auto-quit off", false, true, true},
        {"quit vetoed", true, false, true},
    };
    for (const QuitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh application, since a manager that has stopped running would spoil
        // the next row. No resource folder is loaded for it, so its windows are made from text.
        TestApplication other;
        ASSERT_TRUE(other.Init());
        other.Manager()->SetAutoQuitNoWindows(c.autoQuit);
        other.Manager()->allowQuit = c.allowQuit;
        other.CreateWindowFromText(AsText(Layout("main")));
        other.CreateWindowFromText(AsText(Layout("abou")));
        other.Manager()->DestroyWindow(kivCode("main"));
        EXPECT_TRUE(other.Manager()->IsRunning()) << "one window is left";
        other.Manager()->DestroyWindow(kivCode("abou"));
        EXPECT_EQ(other.Manager()->IsRunning(), c.running);
        other.Exit();
    }
}

TEST_F(WindowManagerTest, WindowsClosingAfterShutdownAskNothing)
{
    Open(kivCode("main"));
    // From here on the manager is not running, so losing the last window does not lead to the
    // question about quitting.
    manager->Shutdown();
    manager->DestroyWindow(kivCode("main"));
    EXPECT_EQ(manager->askQuitCalls, 0);
    EXPECT_FALSE(manager->IsRunning());
}

// Window n goes to left 64 + 32 * (n - 1) and top 64 + 16 * (n - 1), so window 19 lands at 640,352
// and window 20 is back at 64,64. The loop makes 21 rounds to reach past that restart.
TEST_F(WindowManagerTest, CascadeRunsThroughNineteenPositionsThenStartsAgain)
{
    std::vector<kivRect> placed;
    for (int i = 0; i < 21; ++i)
    {
        // The corner 500,400 has no effect on the result; only the size of 200 x 100 survives.
        kivRect rect(500, 400, 700, 500);
        manager->GetNewPosition(rect);
        placed.push_back(rect);
    }
    const struct
    {
        int window; // from 1
        int32_t x, y;
    } expected[] = {{1, 64, 64}, {2, 96, 80}, {3, 128, 96}, {19, 640, 352}, {20, 64, 64}, {21, 96, 80}};
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.window);
        const kivRect& rect = placed[e.window - 1];
        EXPECT_EQ(rect.left, e.x);
        EXPECT_EQ(rect.top, e.y);
        EXPECT_EQ(rect.width(), 200) << "size is kept";
        EXPECT_EQ(rect.height(), 100);
    }
}

// Windows 'flot' (floating, in front) and 'docu' (document window behind it).
class MenuRoutingTest : public WindowManagerTest
{
protected:
    // The document is made first and the floating window second, which puts 'flot' in front. The
    // journal is cleared last, so that the tests see only their own entries.
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        document = dynamic_cast<TestWindow*>(app.CreateWindowFromText(AsText(Layout("docu"))));
        floating = dynamic_cast<TestWindow*>(app.CreateWindowFromText(
            kivText("<kiv><content><name>flot</name><attributes><attribute><name>isFl</name><value>1</value>"
                    "</attribute></attributes></content></kiv>")));
        ASSERT_NE(document, nullptr);
        ASSERT_NE(floating, nullptr);
        app.journal.clear();
    }

    TestWindow* document = nullptr;
    TestWindow* floating = nullptr;
};

TEST_F(MenuRoutingTest, FrontWindowsSkipFloatingOnesWhenAsked)
{
    // Passing true skips floating windows, so 'docu' is found although 'flot' is in front of it.
    EXPECT_EQ(manager->GetFrontWindow(false), floating);
    EXPECT_EQ(manager->GetFrontWindow(true), document);
    EXPECT_EQ(manager->GetFocus(), floating);
    manager->OnWindowActivated(document);
    EXPECT_EQ(manager->GetFrontWindow(false), document);
}

TEST_F(MenuRoutingTest, MenuCommandsGoToTheDocumentWindowThenTheFloatingOneThenTheApplication)
{
    // A command goes down the chain until someone handles it, and the journal shows those asked,
    // in order. 'docu' is asked before 'flot' even though 'flot' is in front.
    const struct
    {
        const char* name;
        const char* handledBy; // "docu", "flot", "application" or "" for none
        bool handled;
        Journal journal;
    } cases[] = {
        {"document window", "docu", true, {"docu menu copy"}},
        {"floating window", "flot", true, {"docu menu copy", "flot menu copy"}},
        {"application", "application", true, {"docu menu copy", "flot menu copy", "application menu copy"}},
        {"nobody", "", false, {"docu menu copy", "flot menu copy", "application menu copy"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string by = c.handledBy;
        // The comparison serves as a count: true stores one 'copy', false empties the list left by
        // the row before.
        document->handles.assign(by == "docu", kivCode("copy"));
        floating->handles.assign(by == "flot", kivCode("copy"));
        app.handles = by == "application" ? kivCode("copy") : 0;
        app.journal.clear();
        EXPECT_EQ(manager->OnMenu(kivCode("copy")), c.handled);
        EXPECT_EQ(app.journal, c.journal);
    }
}

TEST_F(MenuRoutingTest, AFrontDocumentWindowIsAskedOnce)
{
    // The front window and the front document window are now the same one. It gets a single
    // question, and 'flot' behind it is not asked at all.
    manager->OnWindowActivated(document);
    app.journal.clear();
    EXPECT_FALSE(manager->OnMenu(kivCode("copy")));
    EXPECT_EQ(app.journal, (Journal{"docu menu copy", "application menu copy"}));
}

// Counts its ticks; may stop itself or another object from inside a tick.
// The application is in front while one of its windows has the focus; focus moving
// between them does not make it leave.
TEST_F(MenuRoutingTest, TheApplicationIsInFrontWhileOneOfItsWindowsHasTheFocus)
{
    // Moves the clock just past the settling time; a loss of focus counts only when this time has
    // passed without a new activation.
    auto settle = [&] { clock.Advance(kivUiAppActivation::kSettleSeconds + 0.01); };
    EXPECT_FALSE(manager->IsAppInFront());
    manager->OnWindowActivated(document);
    EXPECT_EQ(app.journal, (Journal{"application activated"}));
    EXPECT_TRUE(manager->IsAppInFront());

    manager->OnWindowDeactivated(document);
    manager->OnWindowActivated(floating);
    settle();
    EXPECT_EQ(app.journal, (Journal{"application activated"})) << "moving between windows";

    // 'flot' has the focus by now, so this late message about the document changes nothing.
    manager->OnWindowDeactivated(document);
    settle();
    EXPECT_EQ(app.journal, (Journal{"application activated"})) << "a window that no longer had the focus";

    manager->OnWindowDeactivated(floating);
    clock.Advance(kivUiAppActivation::kSettleSeconds / 2);
    EXPECT_TRUE(manager->IsAppInFront()) << "not yet settled";
    settle();
    EXPECT_EQ(app.journal, (Journal{"application activated", "application deactivated"}));
    EXPECT_FALSE(manager->IsAppInFront());

    app.journal.clear();
    manager->OnWindowActivated(document);
    // No deactivation is reported here: destroying the focused window has to start the settling by
    // itself.
    manager->DestroyWindow(kivCode("docu"));
    settle();
    EXPECT_EQ(app.journal, (Journal{"application activated", "application deactivated"})) << "the focused window went";
}

// Records the values of each call and then runs onTick if one is set. Recording comes first, so a
// tick in which the object stops itself still appears in counts.
class Ticker : public kivUiTimered
{
public:
    void OnTimerUiCallback(float elapsedSeconds, int tickCount) override
    {
        elapsed.push_back(elapsedSeconds);
        counts.push_back(tickCount);
        if (onTick)
            onTick();
    }
    std::vector<float> elapsed;
    std::vector<int> counts;
    std::function<void()> onTick;
};

class UiTickTest : public WindowManagerTest
{
protected:
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        for (Ticker& ticker : tickers)
            ticker.SetApplication(&app);
    }
    // One tick is 0.04 seconds, as the elapsed times in the tests show.
    void Tick() { clock.Advance(kivWindowManager::kUiTick); }

    Ticker tickers[3];
};

TEST_F(UiTickTest, EveryTickCallsEverySubscriberWithItsOwnElapsedTimeAndCount)
{
    // The first arguments 0.5, 0.1 and 0.0 do not change the pace: all three are called on every
    // tick. Ticker 0 starts one tick earlier, so it ends with count 3 and 3 * 0.04 = 0.12 seconds,
    // the others with 2 and 0.08.
    tickers[0].TimerUiStart(0.5f, false);
    Tick();
    tickers[1].TimerUiStart(0.1f, false);
    tickers[2].TimerUiStart(0.0f, false);
    Tick();
    Tick();
    EXPECT_EQ(clock.Installed(), 1u) << "one timer serves every subscriber";
    EXPECT_EQ(tickers[0].counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tickers[1].counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(tickers[2].counts, (std::vector<int>{1, 2}));
    EXPECT_NEAR(tickers[0].elapsed.back(), 0.12, 1e-4);
    EXPECT_NEAR(tickers[1].elapsed.front(), 0.04, 1e-4) << "the first call comes one tick after registering";
    EXPECT_NEAR(tickers[2].elapsed.back(), 0.08, 1e-4);
}

TEST_F(UiTickTest, StartingTwiceKeepsTheFirstRegistrationUnlessRestarted)
{
    tickers[0].TimerUiStart(0.0f, false);
    Tick();
    Tick();
    // With false a second start changes nothing while the object is registered, so the count runs
    // on to 3. With true it begins again at 1 and 0.04 seconds, and TimerUiRestart does the same.
    tickers[0].TimerUiStart(0.0f, false);
    Tick();
    EXPECT_EQ(tickers[0].counts.back(), 3);
    EXPECT_EQ(manager->UiTimersCount(), 1u);
    tickers[0].TimerUiStart(0.0f, true);
    Tick();
    EXPECT_EQ(tickers[0].counts.back(), 1);
    EXPECT_NEAR(tickers[0].elapsed.back(), 0.04, 1e-4);
    Tick();
    tickers[0].TimerUiRestart();
    Tick();
    EXPECT_EQ(tickers[0].counts.back(), 1);
}

TEST_F(UiTickTest, TheTickRunsExactlyWhileSomeoneIsRegistered)
{
    tickers[0].TimerUiStart(0.0f, false);
    tickers[1].TimerUiStart(0.0f, false);
    tickers[0].TimerUiStop();
    EXPECT_TRUE(manager->IsTickRunning());
    // The last one to leave removes the timer, so the Tick further down reaches nobody.
    tickers[1].TimerUiStop();
    EXPECT_FALSE(manager->IsTickRunning());
    EXPECT_EQ(clock.Installed(), 0u);
    Tick();
    EXPECT_TRUE(tickers[1].counts.empty());

    tickers[1].TimerUiStart(0.0f, false);
    EXPECT_EQ(clock.Installed(), 1u) << "a new registration starts a new tick";
    Tick();
    EXPECT_EQ(tickers[1].counts, (std::vector<int>{1}));
}

TEST_F(UiTickTest, CallbacksMayStopAnyObjectOrRegisterOneDuringATick)
{
    Ticker late;
    late.SetApplication(&app);
    // Ticker 0 changes the subscribers while the manager is going through them. In the first tick
    // ticker 1 is still called, ticker 2 is not, and late waits for the second tick. Afterwards
    // ticker 1 and late remain, a count of 2.
    tickers[0].onTick = [&] {
        tickers[0].TimerUiStop(); // itself
        tickers[2].TimerUiStop(); // one still to come in this tick
        late.TimerUiStart(0.0f, false);
    };
    for (Ticker& ticker : tickers)
        ticker.TimerUiStart(0.0f, false);
    Tick();
    EXPECT_EQ(tickers[1].counts, (std::vector<int>{1}));
    EXPECT_TRUE(tickers[2].counts.empty()) << "stopped before its turn";
    EXPECT_TRUE(late.counts.empty()) << "registered during the tick: called from the next";
    Tick();
    EXPECT_EQ(tickers[0].counts, (std::vector<int>{1}));
    EXPECT_EQ(tickers[1].counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(late.counts, (std::vector<int>{1}));
    EXPECT_EQ(manager->UiTimersCount(), 2u);
}

TEST_F(UiTickTest, TheLastSubscriberLeavingDuringATickStopsTheTimer)
{
    // The last registration ends inside the callback, so the timer has to be removed from within
    // its own tick.
    tickers[0].onTick = [&] { tickers[0].TimerUiStop(); };
    tickers[0].TimerUiStart(0.0f, false);
    Tick();
    EXPECT_FALSE(manager->IsTickRunning());
    EXPECT_EQ(clock.Installed(), 0u);
}
}
