/*
 * Tests the window that explains who administrates a channel, offers the shop and can take the
 * administration over. The window reads the status after a short delay through a call that runs
 * off the UI thread, so a test first advances the fake clock and then waits for the call with
 * Answered. Results are read from the explanation's text, the button states, the engine's call
 * counts and paneCommands, which records what the main panel was sent. The engine's stall holds a
 * call back to test the time in between.
 */
#include "Windows/Channels/AdministrationRequestWindow.h"

#include "Windows/WindowFixture.h"
#include "kivUiBehave_button.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace windowtest;
using VokeriApplication::AdministrationRequestWindow;

namespace
{
// Has to be no shorter than the window's kReadDelaySeconds, or OpenAndRead would wait before the
// read has begun.
constexpr double kPastTheRead = 0.15;
// Longer than two ticks, so a posted command has been delivered wherever in its period the queue
// stood.
constexpr double kPastTheCommandTick = 0.25; // the command queue delivers one every 0.1 s
const std::string kAdvice = "Please select another channel. To get a channel of your own, open the online shop at "
                            "http://webapi.vokeri.example/shop.html or write to help@vokeri.example.";

class AdministrationRequestWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<AdministrationRequestWindow>("admr");
        WindowFixture::SetUp();
        OpenMainWindow();
        engine().channel.number = 1234;
        engine().channel.numberdisplay = "12.34";
        engine().channel.name = "Lobby";
        engine().channel.permissions = 0;
        // The tests give the administrator a name by calling Named with this same id.
        engine().channel.adminid = 77;
    }

    Headless<AdministrationRequestWindow>* OpenAndRead()
    {
        auto* window = Open<AdministrationRequestWindow>("admr");
        app.clock.Advance(kPastTheRead);
        Answered(window);
        return window;
    }
    // The window's call to the service has ended and the window took its answer.
    void Answered(AdministrationRequestWindow* window) { AwaitTask(window->ServiceCall()); }
    // Compares addresses only and doesn't touch the window, so it can be asked about one that was
    // already closed.
    bool Closed(kivUbo* window) { return std::find(app.closed.begin(), app.closed.end(), window) != app.closed.end(); }
    // The buttons, each "name+" when active, "name-" when not.
    static std::string Buttons(kivUbo* window)
    {
        std::string states;
        for (const char* name : {"Adrq", "Bucr", "Canc"})
        {
            // An item whose behaviour is not a button is reported as "-", the same as an inactive
            // button.
            auto* button = dynamic_cast<kivUiBehave_button*>(window->GetItemNamed(Code(name))->GetBehaviour());
            states +=
                std::string(states.empty() ? "" : " ") + name + (button && button->IsActiveBehaviour() ? "+" : "-");
        }
        return states;
    }
    static std::string Info(kivUbo* window) { return Text(window->GetItemNamed(kivCode("expl"), kivCode("info"))); }
    // Puts a user into the engine's people cache, replacing an entry with the same id.
    void Named(int id, const char* name)
    {
        Vokeri::UserInfo user;
        user.id = id;
        user.name = name;
        engine().people[id] = user;
    }
};
}

TEST_F(AdministrationRequestWindowTest, ReadsOnlyOnceTheWindowIsUpAndNeverAgain)
{
    auto* window = Open<AdministrationRequestWindow>("admr");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Buttons(window), "Adrq- Bucr- Canc+");
    EXPECT_EQ(Info(window), "");
    // Half the delay must not be enough to start the read; the next step takes the clock past it.
    app.clock.Advance(AdministrationRequestWindow::kReadDelaySeconds / 2);
    EXPECT_EQ(engine().Count("ReadAdministrationAccess"), 0) << "not before the window is drawn";
    app.clock.Advance(kPastTheRead);
    Answered(window);
    EXPECT_EQ(engine().Count("ReadAdministrationAccess"), 1);
    EXPECT_EQ(Buttons(window), "Adrq- Bucr+ Canc+") << "no part of the system grants the request";
    EXPECT_EQ(app.Manager()->SetFocusOrCreate(Code("admr")), window);
    // Ten more seconds would show a timer that repeats the read.
    app.clock.Advance(10);
    EXPECT_EQ(engine().Count("ReadAdministrationAccess"), 1) << "a second request only raises the window";
}

TEST_F(AdministrationRequestWindowTest, TheExplanationFollowsTheChannelsState)
{
    const std::string channel = "Channel 12.34 Lobby\r\n";
    // Permissions of 2 hide the administrator even though Bob's name is in the cache; with 0 or 1
    // the name is shown, or "name not public" when it is empty or the user is unknown. An
    // unreadable channel hides everything else and leaves the shop off. A failed status, here
    // result 5, must not be taken for a free channel although the administrated flag is false.
    const struct
    {
        const char* what;
        bool channelReadable;
        int statusResult;
        bool administrated;
        int permissions;
        const char* administrator; // null: not in the people cache
        std::string info;
        const char* buttons;
    } cases[] = {
        {"channel unreadable", false, 0, true, 0, "Bob", "Error retrieving channel informations", "Adrq- Bucr- Canc+"},
        {"free", true, 0, false, 0, "Bob", channel + "Channel ready for administration.\r\n", "Adrq- Bucr+ Canc+"},
        {"administrated", true, 0, true, 0, "Bob", channel + "Channel administrated by Bob.\r\n" + kAdvice,
         "Adrq- Bucr+ Canc+"},
        {"administrator without a name", true, 0, true, 1, "",
         channel + "Channel administrated by name not public.\r\n" + kAdvice, "Adrq- Bucr+ Canc+"},
        {"administrator unknown", true, 0, true, 1, nullptr,
         channel + "Channel administrated by name not public.\r\n" + kAdvice, "Adrq- Bucr+ Canc+"},
        {"privately administrated", true, 0, true, 2, "Bob", channel + "Channel privately administrated." + kAdvice,
         "Adrq- Bucr+ Canc+"},
        {"status unreadable is no free channel", true, 5, false, 0, "Bob",
         channel + "Error retrieving the administration status\r\n", "Adrq- Bucr+ Canc+"},
    };
    for (const auto& c : cases)
    {
        engine().channelReadable = c.channelReadable;
        engine().administrationAccessResult = c.statusResult;
        engine().permission.channelAdministrated = c.administrated;
        engine().channel.permissions = c.permissions;
        // Otherwise the name from an earlier row would still be found in the row that has no
        // cached administrator.
        engine().people.clear();
        if (c.administrator)
            Named(77, c.administrator);
        auto* window = OpenAndRead();
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_EQ(Info(window), c.info) << c.what;
        EXPECT_EQ(Buttons(window), c.buttons) << c.what;
        // Closed so that the next row gets a new window with a read of its own, since an open
        // window doesn't read again.
        window->Destroy();
    }
}

TEST_F(AdministrationRequestWindowTest, NamesFromTheServiceAreShownAsText)
{
    // The names hold printf conversions. Used as a format string they would be expanded or would
    // write to memory, so they have to come out character for character.
    engine().channel.name = "50%s %n off";
    engine().permission.channelAdministrated = true;
    Named(77, "%s%d");
    auto* window = OpenAndRead();
    EXPECT_EQ(Info(window), "Channel 12.34 50%s %n off\r\nChannel administrated by %s%d.\r\n" + kAdvice);
}

TEST_F(AdministrationRequestWindowTest, TheShopOpensOnlyAsAWebPage)
{
    const struct
    {
        const char* what;
        std::map<std::string, std::string> settings;
        const char* opened; // null: refused
    } cases[] = {
        {"the web-API host by default", {}, "brow http://webapi.vokeri.example/shop.html"},
        {"the web-API host and port of the settings",
         {{"private.webapi.host", "127.0.0.1"}, {"private.webapi.port", "8080"}},
         "brow http://127.0.0.1:8080/shop.html"},
        {"port 80 is not written", {{"private.webapi.port", "80"}}, "brow http://webapi.vokeri.example/shop.html"},
        {"the web pages' own server",
         {{"private.webpages.host", "pages.example:8080"}},
         "brow http://pages.example:8080/shop.html"},
        {"no script", {{"private.webpages.host", "javascript:alert(1)//"}}, nullptr},
        {"no file", {{"private.webpages.host", "file:///etc"}}, nullptr},
    };
    engine().permission.channelAdministrated = false;
    auto* window = OpenAndRead();
    for (const auto& c : cases)
    {
        // The same window serves each row, so the address must be built from the settings at the
        // time of the click.
        engine().settings = c.settings;
        paneCommands.clear();
        window->OnHitName(kivCode("Bucr"));
        // Stays empty for a refused address, which means the panel must not have been sent
        // anything.
        Journal expected;
        if (c.opened)
            expected.push_back(c.opened);
        EXPECT_EQ(paneCommands, expected) << c.what;
    }
    EXPECT_FALSE(Closed(window));
}

TEST_F(AdministrationRequestWindowTest, TakingTheAdministrationHandsOverToThePanel)
{
    auto* window = OpenAndRead();
    // Set after the read has ended, so that only the taking of the administration is refused.
    engine().blockingResult = false;
    EXPECT_FALSE(window->OnCommand(kivCode("admi"), 0, nullptr));
    Answered(window);
    // Without this step a command wrongly posted after the refusal would still sit in the queue
    // and go unnoticed.
    app.clock.Advance(kPastTheCommandTick);
    EXPECT_EQ(engine().Count("AcquireAdministration"), 1);
    EXPECT_TRUE(paneCommands.empty()) << "a refusal leaves the window as it was";
    EXPECT_FALSE(Closed(window));

    engine().blockingResult = true;
    window->OnHitName(kivCode("Adrq"));
    EXPECT_EQ(engine().Count("AcquireAdministration"), 1) << "the request button does nothing";
    EXPECT_FALSE(window->OnCommand(kivCode("admi"), 0, nullptr));
    Answered(window);
    EXPECT_TRUE(Closed(window));
    EXPECT_TRUE(paneCommands.empty()) << "posted, not sent";
    // The window closes as soon as the answer is taken, while the panel gets its command from the
    // queue on a later tick.
    app.clock.Advance(kPastTheCommandTick);
    EXPECT_EQ(paneCommands, Journal{"admi 0"});
}

TEST_F(AdministrationRequestWindowTest, CloseClosesWithoutAsking)
{
    auto* window = OpenAndRead();
    // Drops the calls made by the read, so an empty journal means that closing made none.
    engine().Clear();
    window->OnHitName(kivCode("Canc"));
    EXPECT_TRUE(Closed(window));
    EXPECT_TRUE(engine().calls.empty());
}

// While the service is silent the window keeps its explanation as it was and the shop
// button off, takes no second call, and shows the answer once it comes; a window closed
// during the wait drops it.
TEST_F(AdministrationRequestWindowTest, WaitsForTheServiceWithTheShopButtonOff)
{
    engine().permission.channelAdministrated = false;
    // Holds the engine's calls from here until Open, which keeps the read pending while the window
    // is examined.
    engine().stall.Close();
    auto* window = Open<AdministrationRequestWindow>("admr");
    app.clock.Advance(kPastTheRead);
    EXPECT_EQ(Info(window), "") << "nothing is said before the status comes";
    EXPECT_EQ(Buttons(window), "Adrq- Bucr- Canc+");
    EXPECT_FALSE(window->OnCommand(kivCode("admi"), 0, nullptr));
    engine().stall.Open();
    Answered(window);
    EXPECT_EQ(Info(window), "Channel 12.34 Lobby\r\nChannel ready for administration.\r\n");
    EXPECT_EQ(Buttons(window), "Adrq- Bucr+ Canc+");
    EXPECT_EQ(engine().Count("AcquireAdministration"), 0) << "no taking while the status was read";

    // Refuses this one call by name, while blockingResult stays as it was.
    engine().refused = {"AcquireAdministration"};
    engine().stall.Close();
    EXPECT_FALSE(window->OnCommand(kivCode("admi"), 0, nullptr));
    EXPECT_EQ(Buttons(window), "Adrq- Bucr- Canc+");
    // Sent while the first is still pending, so it must be dropped; the count of 1 below proves
    // it.
    EXPECT_FALSE(window->OnCommand(kivCode("admi"), 0, nullptr));
    engine().stall.Open();
    Answered(window);
    EXPECT_EQ(engine().Count("AcquireAdministration"), 1);
    EXPECT_EQ(Buttons(window), "Adrq- Bucr+ Canc+") << "a refusal leaves the window as it was";
    EXPECT_FALSE(Closed(window));

    engine().refused.clear();
    engine().stall.Close();
    window->OnCommand(kivCode("admi"), 0, nullptr);
    window->OnHitName(kivCode("Canc"));
    engine().stall.Open();
    // The window is closed and can't be asked for its call any more, so the test waits for the
    // engine's threads instead.
    VokeriApplication::EngineTask::AwaitThreads();
    app.clock.Advance(kPastTheCommandTick);
    // Closing doesn't take the request back: the second call still reached the engine, and only
    // its answer was dropped.
    EXPECT_EQ(engine().Count("AcquireAdministration"), 2);
    EXPECT_TRUE(paneCommands.empty()) << "a closed window hands nothing over";
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}
