// Service notices as the service sends them: a real engine logged in to the stand-in
// fetches them, and the message window shows each and acts on its buttons.
#include "LiveEngine.h"
#include "Windows/Dialogs/MessageWindow.h"
#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::MessageWindow;

namespace
{
// Each notice is followed by its buttons: number, flags, address and label, with "-" for no flags
// or no address. The engine hands the notices out in this order, which the test relies on. The
// second one is also to disconnect as it is shown.
const char kWorld[] = "account 1 alice wonderland alice@example.org\n"
                      "channel 1000 0 0 Welcome\n"
                      "notice 1 Your trial ends tomorrow.\n"
                      "button 0 b https://www.vokeri.example/buy Buy a channel\n"
                      "button 1 - - Later\n"
                      "notice 1 The service moves to a new server.\n"
                      "button 0 brd https://www.vokeri.example/moved Reconnect\n"
                      "notice 1 New terms of use.\n"
                      "button 0 b file:///etc/passwd Read them\n";

class ServiceNoticesTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<MessageWindow>("smsg");
        WindowFixture::SetUp();
        OpenMainWindow();
        TempFolder::WriteFile(world / "world.txt", kWorld);
        standIn.reset(new StandIn(world / "world.txt"));
        ASSERT_TRUE(standIn->Running()) << standIn->Error();
        live.reset(new LiveEngine(*standIn, "alice", "wonderland"));
        ASSERT_TRUE(live->LogIn());
    }
    void TearDown() override
    {
        live.reset();
        standIn.reset();
        WindowFixture::TearDown();
    }

    // The next notice the engine fetched, shown in the message window.
    Headless<MessageWindow>* ShowNextNotice()
    {
        Vokeri::ServiceMessageData notice;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The fetch returns false while no notice has arrived, so it is polled every 5 ms. After
        // 30 s the result is null, which the test has to check.
        while (!live->Client().FetchServiceMessage(notice))
        {
            if (std::chrono::steady_clock::now() > deadline)
                return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Headless<MessageWindow>* window = Open<MessageWindow>("smsg");
        if (window)
            window->Populate(notice);
        return window;
    }
    std::string Shown(Headless<MessageWindow>* window, const char* item)
    {
        kivUbo* shown = window->GetItemNamed(Code(item));
        // A hidden item reads "-", which tells it from a visible one with an empty text.
        return shown->IsVisible() ? Text(shown) : "-";
    }

    TempFolder world;
    std::unique_ptr<StandIn> standIn;
    std::unique_ptr<LiveEngine> live;
};
}

TEST_F(ServiceNoticesTest, EachNoticeShowsItsButtonsAndDoesWhatThePressedOneSays)
{
    Headless<MessageWindow>* offer = ShowNextNotice();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Shown(offer, "info"), "Your trial ends tomorrow.");
    EXPECT_EQ(Shown(offer, "but0"), "Buy a channel");
    EXPECT_EQ(Shown(offer, "but1"), "Later");
    EXPECT_EQ(Shown(offer, "but2"), "-");
    EXPECT_TRUE(engine().calls.empty()) << "an offer does not disconnect";
    // Needs no wait afterwards: a browser page is handed on during the press itself, and no notice
    // here has an address for the engine.
    offer->OnHitName(kivCode("but0"));
    EXPECT_EQ(paneCommands, (Journal{"brow https://www.vokeri.example/buy"}));
    EXPECT_TRUE(offer->destroyed);

    Headless<MessageWindow>* move = ShowNextNotice();
    ASSERT_NE(move, nullptr);
    // The first window closed on its press, so the second notice has to open one of its own.
    EXPECT_NE(move, offer);
    EXPECT_EQ(Shown(move, "but0"), "Reconnect");
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"Disconnect"})) << "disconnected as it is shown";
    // Drops the Disconnect made on showing; the press then makes another of its own before it
    // connects.
    engine().Clear();
    paneCommands.clear();
    move->OnHitName(kivCode("but0"));
    EXPECT_EQ(paneCommands, (Journal{"brow https://www.vokeri.example/moved"}));
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"Disconnect", "Connect"}));
    EXPECT_TRUE(move->destroyed);

    Headless<MessageWindow>* terms = ShowNextNotice();
    ASSERT_NE(terms, nullptr);
    // Both journals still hold what the second notice did and would fail the checks for emptiness
    // below.
    paneCommands.clear();
    engine().Clear();
    testing::internal::CaptureStdout();
    terms->OnHitName(kivCode("but0"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("only http and https"), std::string::npos);
    EXPECT_TRUE(paneCommands.empty()) << "a file address is never opened";
    EXPECT_TRUE(engine().calls.empty());
    EXPECT_FALSE(terms->destroyed);
}
