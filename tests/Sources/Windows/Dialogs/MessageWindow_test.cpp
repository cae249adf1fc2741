/*
 * Shows service notices in the message window and presses their buttons, checking layout, engine
 * calls, browser commands and whether the window closes. A test builds a notice, hands it to
 * Populate and hits a button by its item code. The fixture's engine and pane journals record what
 * the press set off. An address meant for the engine is opened by a task, so its result can be
 * read only after that task has been awaited; the last test holds the engine's answer back to look
 * at the window in between.
 */
#include "Windows/Dialogs/MessageWindow.h"

#include "Application/ClientWindowFactory.h"
#include "Windows/WindowFixture.h"
#include "kivUiBehave_button.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::MessageWindow;
using Notice = Vokeri::ServiceMessageData;

namespace
{
// The laid-out window: 220 high, the first row's buttons at x 14 and 176, y 186.
constexpr long kHeight = 220;
// A button standing alone goes midway between the two columns, at (14 + 176) / 2 = 95.
constexpr long kFirstX = 14, kSecondX = 176, kFirstRowY = 186;

// The two texts lie on either side of the limit: a text of exactly kShortTextCharacters is still
// short, one more makes it long.
const std::string kShortText(MessageWindow::kShortTextCharacters, 'a');
const std::string kLongText(MessageWindow::kShortTextCharacters + 1, 'a');

std::string Repeated(const char* piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Labels fill the buttons from the first on, and an empty one leaves its button unused. There must
// be no more labels than Notice::kButtons, as the index is not checked.
Notice NoticeWith(const std::string& text, const std::vector<const char*>& labels)
{
    Notice notice;
    notice.mainText = text;
    int i = 0;
    for (const char* label : labels)
        notice.buttons[i++].text = label;
    return notice;
}

class MessageWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<MessageWindow>("smsg");
        WindowFixture::SetUp();
        OpenMainWindow();
        window = Open<MessageWindow>("smsg");
        ASSERT_NE(window, nullptr);
    }

    // The index is added to the four-character code, so its last character counts up: 1 gives
    // 'but1'.
    kivUbo* Button(int i) { return window->GetItemNamed(kivCode("but0") + static_cast<unsigned long>(i)); }
    std::string Visible()
    {
        std::string shown;
        // One digit for each button in order: "0100" means that the second alone is visible.
        for (int i = 0; i < Notice::kButtons; ++i)
            shown += Button(i)->IsVisible() ? '1' : '0';
        return shown;
    }
    // A notice with one button of that address and flags, shown, its button pressed.
    void Press(const Notice::Button& button)
    {
        Notice notice = NoticeWith(kLongText, {});
        notice.buttons[0] = button;
        window->Populate(notice);
        // Cleared between showing and pressing, so that a Disconnect made by Populate is not taken
        // for the button's. The pane commands are not cleared here; a caller that needs them empty
        // does so itself.
        engine().Clear();
        window->OnHitName(kivCode("but0"));
        // The press may return while the engine is still opening the address; its effects are
        // complete after this wait.
        AwaitTask(window->Opening());
    }
    // The buttons, '1' for each that reacts.
    std::string Active()
    {
        std::string active;
        for (int i = 0; i < Notice::kButtons; ++i)
        {
            // A button without this kind of behaviour gives null and counts as '0'.
            auto* button = dynamic_cast<kivUiBehave_button*>(Button(i)->GetBehaviour());
            active += button && button->IsActiveBehaviour() ? '1' : '0';
        }
        return active;
    }

    Headless<MessageWindow>* window = nullptr;
};
}

TEST_F(MessageWindowTest, OpensModalWithItsFirstButtonOnly)
{
    EXPECT_TRUE(window->Attributes().Has(kivCode("Modl")));
    EXPECT_FALSE(window->Attributes().Has(kivCode("Mini")));
    EXPECT_EQ(Visible(), "1000");
    EXPECT_EQ(window->GetHeight(), kHeight);
    EXPECT_FALSE(window->IsVisible()) << "shown by the notice, not by opening";
}

TEST_F(MessageWindowTest, ButtonsHeightAndPlaceFollowTheNotice)
{
    // A short text takes 60 off the laid-out height and an unused second row 25, so 220 becomes
    // 195, 160 or, with both, 135. When neither the first nor the second button has a label, the
    // second appears as "Done", even beside a labelled fourth.
    const struct
    {
        const char* what;
        // Characters count, not bytes: 159 two-byte ones take 318 bytes and are still short.
        std::string text;
        std::vector<const char*> labels;
        const char* visible;
        const char* secondLabel;
        long height;
        // 95 when one button is visible, 14 as soon as there are two.
        long firstX;
    } cases[] = {
        {"no button, long text", kLongText, {}, "0100", "Done", kHeight - 25, (kFirstX + kSecondX) / 2},
        {"no button, short text", kShortText, {}, "0100", "Done", kHeight - 85, (kFirstX + kSecondX) / 2},
        {"only the first", kShortText, {"Buy"}, "1000", "", kHeight - 85, (kFirstX + kSecondX) / 2},
        {"first row", kLongText, {"Buy", "Later"}, "1100", "Later", kHeight - 25, kFirstX},
        {"first and third", kShortText, {"Buy", "", "More"}, "1010", "", kHeight - 60, kFirstX},
        {"all four", kLongText, {"A", "B", "C", "D"}, "1111", "B", kHeight, kFirstX},
        {"only the fourth", kShortText, {"", "", "", "D"}, "0101", "Done", kHeight - 60, kFirstX},
        {"159 two-byte characters are short",
         Repeated("\xC3\xA9", 159),
         {"A", "B"},
         "1100",
         "B",
         kHeight - 85,
         kFirstX},
        {"160 of them are long", Repeated("\xC3\xA9", 160), {"A", "B"}, "1100", "B", kHeight - 25, kFirstX},
    };
    // The cases share one window, so each Populate must also undo the height, place and labels of
    // the case before.
    for (const auto& c : cases)
    {
        Notice notice = NoticeWith(c.text, c.labels);
        window->Populate(notice);
        EXPECT_EQ(Visible(), c.visible) << c.what;
        EXPECT_EQ(Text(Button(1)), c.secondLabel) << c.what;
        EXPECT_EQ(window->GetHeight(), c.height) << c.what;
        EXPECT_EQ(Button(0)->GetPosition().h, c.firstX) << c.what;
        // Buttons move up by what the window loses: at height 135 the row is at 186 - 85 = 101.
        EXPECT_EQ(Button(0)->GetPosition().v, kFirstRowY - (kHeight - c.height))
            << c.what << ": the row follows the bottom";
        EXPECT_EQ(Text(window->GetItemNamed(kivCode("info"))), c.text) << c.what;
        EXPECT_TRUE(window->IsVisible()) << c.what;
    }
}

TEST_F(MessageWindowTest, ASecondNoticeStartsFromTheLaidOutWindow)
{
    Notice bare = NoticeWith(kShortText, {"OK"});
    window->Populate(bare);
    window->Populate(bare);
    // Shortening the already shortened window again would leave 220 - 170 = 50.
    EXPECT_EQ(window->GetHeight(), kHeight - 85) << "not shortened twice";
    EXPECT_EQ(Button(0)->GetPosition().h, (kFirstX + kSecondX) / 2) << "not moved twice";
    Notice full = NoticeWith(kLongText, {"A", "B", "C", "D"});
    // From the smallest layout back to the full one: height, row and hidden buttons must all
    // return.
    window->Populate(full);
    EXPECT_EQ(window->GetHeight(), kHeight);
    EXPECT_EQ(Button(0)->GetPosition().h, kFirstX);
    EXPECT_EQ(Button(0)->GetPosition().v, kFirstRowY);
    EXPECT_EQ(Visible(), "1111");
    EXPECT_EQ(app.Manager()->SetFocusOrCreate(kivCode("smsg")), window) << "one window for every notice";
}

TEST_F(MessageWindowTest, ANoticeThatDisconnectsDoesSoAsItIsShown)
{
    Notice notice = NoticeWith(kLongText, {"OK"});
    window->Populate(notice);
    EXPECT_FALSE(engine().Called("Disconnect"));
    notice.mainDisconnect = true;
    window->Populate(notice);
    // Comparing the whole journal also shows that the call is made once and that the first notice
    // added none.
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"Disconnect"}));
    EXPECT_FALSE(window->destroyed);
}

TEST_F(MessageWindowTest, AButtonOpensItsAddressThenReconnectsQuitsOrCloses)
{
    const std::string page = "https://www.vokeri.example/offer";
    const struct
    {
        const char* what;
        // In order: label, address, open in the browser, reconnect, quit. With reconnect and quit
        // both set, as in "browser page, reconnect", reconnect wins and the application keeps
        // running.
        Notice::Button button;
        // The engine's answer to PerformUrl. When it is false the reconnect is left out and the
        // window stays open.
        bool performAnswer;
        std::vector<std::string> calls;
        std::vector<std::string> browser;
        bool closes;
    } cases[] = {
        {"no address: closes, flags unread", {"OK", "", true, true, true}, true, {}, {}, true},
        {"browser page", {"Open", page, true, false, false}, true, {}, {"brow " + page}, true},
        {"browser page, reconnect",
         {"Open", page, true, true, true},
         true,
         {"Disconnect", "Connect"},
         {"brow " + page},
         true},
        {"engine address refused", {"Go", page, false, true, false}, false, {"PerformUrl(" + page + ")"}, {}, false},
        {"engine address, reconnect",
         {"Go", page, false, true, false},
         true,
         {"PerformUrl(" + page + ")", "Disconnect", "Connect"},
         {},
         true},
        {"upper-case scheme",
         {"Open", "HTTP://WWW.VOKERI.EXAMPLE", true, false, false},
         true,
         {},
         {"brow HTTP://WWW.VOKERI.EXAMPLE"},
         true},
    };
    for (const auto& c : cases)
    {
        // Press clears the engine's journal but not this one.
        paneCommands.clear();
        // A case that closes its window leaves it destroyed, so each case opens the window again
        // before it presses.
        window = Open<MessageWindow>("smsg");
        ASSERT_NE(window, nullptr) << c.what;
        engine().blockingResult = c.performAnswer;
        Press(c.button);
        EXPECT_EQ(engine().calls, c.calls) << c.what;
        EXPECT_EQ(paneCommands, c.browser) << c.what;
        // The flag is read after Destroy, so the headless window must still exist then.
        EXPECT_EQ(window->destroyed, c.closes) << c.what;
        EXPECT_TRUE(app.Manager()->IsRunning()) << c.what;
    }
}

TEST_F(MessageWindowTest, AQuitButtonEndsTheApplicationAfterItsPage)
{
    const std::string page = "https://www.vokeri.example/bye";
    // Quit set without reconnect: the page is still opened, and the engine gets no call.
    Press({"Bye", page, true, false, true});
    EXPECT_EQ(paneCommands, (Journal{"brow " + page}));
    EXPECT_FALSE(app.Manager()->IsRunning());
    EXPECT_TRUE(window->destroyed);
    EXPECT_TRUE(engine().calls.empty());
}

TEST_F(MessageWindowTest, AnAddressThatIsNoWebPageDoesNothingAndSaysSo)
{
    // Both routes must refuse the same addresses. Reconnect and quit are set as well, to show that
    // a refused address stops those too, not just the opening.
    for (bool inBrowser : {true, false})
        for (const char* address :
             {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "http:", "\xFFhttp://x"})
        {
            // The capture spans the press alone and ends before the expectations, so that their
            // failure messages are not swallowed.
            testing::internal::CaptureStdout();
            Press({"Open", address, inBrowser, true, true});
            const std::string said = testing::internal::GetCapturedStdout();
            EXPECT_TRUE(engine().calls.empty()) << address;
            EXPECT_TRUE(paneCommands.empty()) << address;
            EXPECT_FALSE(window->destroyed) << address;
            EXPECT_TRUE(app.Manager()->IsRunning()) << address;
            EXPECT_NE(said.find("only http and https addresses are opened"), std::string::npos) << address;
        }
}

TEST_F(MessageWindowTest, OtherNamesGoToTheWindowsBase)
{
    Notice notice = NoticeWith(kLongText, {"OK"});
    window->Populate(notice);
    // 'info' is the text item, not a button, so hitting it must neither close the window nor reach
    // the engine.
    window->OnHitName(kivCode("info"));
    EXPECT_FALSE(window->destroyed);
    EXPECT_TRUE(engine().calls.empty());
}

TEST(MessageWindowFactoryTest, TheFactoryMakesTheDialogClasses)
{
    for (const char* code : {"smsg", "usdl", "abou"})
    {
        // An unknown code that gave null would fail the expectation without a crash: dynamic_cast
        // and delete both accept null. The caller owns what the factory returns.
        kivObject* made = VokeriApplication::ClientWindowFactory::NewWindow(Code(code));
        EXPECT_NE(dynamic_cast<kivWindow*>(made), nullptr) << code;
        delete made;
    }
    // The loop accepts any window class; here the class itself is checked.
    kivObject* message = VokeriApplication::ClientWindowFactory::NewWindow(kivCode("smsg"));
    EXPECT_NE(dynamic_cast<MessageWindow*>(message), nullptr);
    delete message;
}

// While the service is silent about an address the engine opens, the window keeps
// answering with its buttons off and takes no second press; the answer closes it (a
// refusal leaves it as it was), and a window closed meanwhile drops the answer.
TEST_F(MessageWindowTest, AnEngineAddressWaitsWithTheButtonsOff)
{
    const std::string page = "https://www.vokeri.example/offer";
    const struct
    {
        const char* what;
        bool performAnswer;
        bool closedMeanwhile;
        std::vector<std::string> calls;
        bool closes;
    } cases[] = {
        {"opened", true, false, {"PerformUrl(" + page + ")", "Disconnect", "Connect"}, true},
        {"refused", false, false, {"PerformUrl(" + page + ")"}, false},
        {"closed meanwhile", true, true, {"PerformUrl(" + page + ")"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        window = Open<MessageWindow>("smsg");
        ASSERT_NE(window, nullptr);
        Notice notice = NoticeWith(kLongText, {"Go", "Later"});
        notice.buttons[0] = {"Go", page, false, true, false};
        window->Populate(notice);
        engine().Clear();
        engine().blockingResult = c.performAnswer;
        // From here the engine's answer is held back, so OnHitName returns with the address still
        // opening.
        engine().stall.Close();
        window->OnHitName(kivCode("but0"));
        // All four are off, the two without a label included.
        EXPECT_EQ(Active(), "0000");
        window->OnHitName(kivCode("but0"));
        window->OnHitName(kivCode("but1"));
        EXPECT_FALSE(window->destroyed) << "no press lands while the address opens";
        Notice next = NoticeWith("The next notice", {"Go", "Later"});
        // Same button as before, so a notice that arrives during the wait changes the text but not
        // what is being opened.
        next.buttons[0] = notice.buttons[0];
        window->Populate(next);
        EXPECT_EQ(Text(window->GetItemNamed(kivCode("info"))), "The next notice") << "the window keeps answering";
        if (c.closedMeanwhile)
            window->Destroy();
        // The order matters: the answer is released first, then the worker threads finish, then
        // the window's task takes the answer. Awaiting the threads before the release would wait
        // for a call that is still held.
        engine().stall.Open();
        VokeriApplication::EngineTask::AwaitThreads();
        AwaitTask(window->Opening());
        // Closed meanwhile, the journal ends at PerformUrl: the answer was true, yet no reconnect
        // follows.
        EXPECT_EQ(engine().calls, c.calls);
        EXPECT_EQ(window->destroyed, c.closes);
        if (!c.closes)
        {
            EXPECT_EQ(Active(), "1111") << "on again once the refusal came";
        }
    }
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}
