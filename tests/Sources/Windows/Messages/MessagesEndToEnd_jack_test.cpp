// The message box and the talk history end to end: the program of the build tree as
// bob, against the stand-in, with harness peers on its channel. A message from alice
// opens the box by itself; bob answers it with a message and an invitation written in
// the composers the box opens, and both reach alice's list; carol's talk fills the talk
// history opened from the menu.
#include "ClientSession.h"

#include <gtest/gtest.h>

namespace
{
using namespace desktop;

constexpr char kLink[] = "WWW.vokeri.test/page more";

// Pixels of the rectangle darker than the skin's light backgrounds: drawn text.
int DarkPixels(const windowtest::Screenshot& shot, const Rect& rect)
{
    int dark = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x)
        {
            const windowtest::Rgb pixel = shot.At(x, y);
            dark += pixel.red + pixel.green + pixel.blue < 3 * 150;
        }
    return dark;
}

class MessagesEndToEndTest : public ClientSession
{
protected:
    MessagesEndToEndTest()
        : ClientSession(std::string(VOKERI_RESOURCES_SOURCE) + "/../tests/Sources/Windows/Messages/messages.world")
    {
    }

    // Waits for a dialog, clicks into its text field when it has one, types, and sends.
    void SendFromComposer(const std::string& title, const std::string& layout, const std::string& text)
    {
        const std::string dialog = WaitForWindow(title);
        ASSERT_FALSE(dialog.empty()) << title;
        if (!text.empty())
        {
            ClickAt(ItemOnScreen(dialog, {{layout, "mess"}}));
            Xdotool("type --delay 60 '" + text + "'");
        }
        ClickAt(ItemOnScreen(dialog, {{layout, "send"}}));
        ASSERT_TRUE(WaitFor([&] { return WindowNamed(title).empty(); })) << title << " closes after sending";
    }

    Rect FirstRowItem(const std::string& box, const std::string& item)
    {
        return ItemOnScreen(
            box, {{"mebx.xml", "pane"}, {"mebxpane.xml", "list"}, {"mebxrow.xml", "mefr"}, {"mebxmefr.xml", item}});
    }
};

TEST_F(MessagesEndToEndTest, AMessageOpensTheBoxTheAnswersReachTheSenderAndTalksFillTheHistory)
{
    auto client = StartClient("bob", "builder");
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    const std::string main = MainWindow();
    ASSERT_FALSE(main.empty());

    const std::string ops = home / "alice.ops";
    TempFolder::WriteFile(ops, std::string("Wait 2\nSendUserMessage 2 ") + kLink + "\nWait 30\nUserMessagesList\n");
    auto alice = StartPeer("alice", "wonderland", 1000, {"--ops", ops, "--seconds", "50"});

    // The message opens the box, its row drawn in the unread colour.
    const std::string box = WaitForWindow("^Messages$");
    ASSERT_FALSE(box.empty()) << client->Output() << alice->Output();
    const Rect from = FirstRowItem(box, "user");
    ASSERT_GT(from.width, 0);
    ASSERT_TRUE(WaitFor([&] {
        windowtest::Screenshot shot(home / "box.png");
        for (int x = from.x; x < from.x + from.width; ++x)
            for (int y = from.y; y < from.y + from.height; ++y)
            {
                const windowtest::Rgb pixel = shot.At(x, y);
                if (pixel.blue > 150 && pixel.red < 90 && pixel.green < 90)
                    return true;
            }
        return false;
    })) << "\"From alice\" drawn in blue";

    // A reply and an invitation, each from the received message's row.
    ClickAt(FirstRowItem(box, "mesg"));
    SendFromComposer("^Message$", "nume.xml", "hello alice");
    EXPECT_NE(standIn.LastRequest("5/ZMS_Send.php").find("hello"), std::string::npos)
        << standIn.LastRequest("5/ZMS_Send.php");
    ASSERT_TRUE(Focus(box));
    ClickAt(FirstRowItem(box, "bell"));
    SendFromComposer("^Invitation$", "nuin.xml", "");
    EXPECT_TRUE(WaitFor([&] { return standIn.LastRequest("5/ZMS_Send.php").find("hello") == std::string::npos; }))
        << "the invitation is sent after the message";

    // Carol talks while the talk history is open.
    ASSERT_TRUE(ChooseMenuItem(main, "tahi"));
    const std::string history = WaitForWindow("^Talk history$");
    ASSERT_FALSE(history.empty()) << client->Output();
    const Rect talker =
        ItemOnScreen(history, {{"tahi.xml", "pane"}, {"tahipane.xml", "list"}, {"tahirow.xml", "name"}});
    ASSERT_GT(talker.width, 0);
    {
        windowtest::Screenshot empty(home / "history-empty.png");
        ASSERT_TRUE(empty.Taken());
        EXPECT_EQ(DarkPixels(empty, talker), 0) << "no talk yet";
    }
    const std::string tone = home / "tone.wav";
    ASSERT_EQ(std::system(("sox -q -n -r 44100 -c 1 -b 16 '" + tone + "' synth 2 sine 440").c_str()), 0);
    auto carol = StartPeer("carol", "singer", 1000, {"--mic", tone, "--talk", "--seconds", "15"});
    ASSERT_TRUE(client->WaitForLine("Stopped talking: carol")) << client->Output() << carol->Output();
    EXPECT_TRUE(WaitFor([&] { return DarkPixels(windowtest::Screenshot(home / "history.png"), talker) > 0; }))
        << "carol's name in the history's first row";

    // Alice's list holds her message, bob's answer and his invitation.
    ASSERT_TRUE(alice->WaitForLine("ops: UserMessagesList")) << alice->Output();
    const std::string list = alice->Output();
    EXPECT_NE(list.find("'hello alice'"), std::string::npos) << list;
    EXPECT_NE(list.find("from 2 to 1 group -1 unread ''"), std::string::npos) << "the invitation\n" << list;
    EXPECT_NE(list.find(std::string("'") + kLink + "'"), std::string::npos) << list;
}
}

namespace
{
using namespace desktop;

constexpr int kRowHeight = 120; // mebxrow.xml
constexpr int kLineHeight = 15; // the message font's line
const char kNewest[] = "www.vokeri.test/newest is where the meeting of the whole group goes on tomorrow at noon: "
                       "bring the maps, the radios and the spare batteries";

// Five messages wait for bob, more than the box shows at once; only the newest is a web
// address, drawn in the link colour.
std::string WaitingMessagesWorld()
{
    std::string world = "account 1 alice wonderland alice@example.org\n"
                        "account 2 bob builder bob@example.org\n"
                        "channel 1000 0 9 Welcome\n";
    for (int i = 1; i <= 4; ++i)
        world += "message 1 2 Older message " + std::to_string(i) + "\n";
    world += std::string("message 1 2 ") + kNewest + "\n";
    return SeededWorld("waiting.world", world);
}

class MessagesBoxOpeningTest : public ClientSession
{
protected:
    MessagesBoxOpeningTest() : ClientSession(WaitingMessagesWorld()) {}
};

// Link-coloured pixels in the band of one line of text.
int LinkPixelsInLine(const windowtest::Screenshot& shot, const Rect& text, int line)
{
    int count = 0;
    for (int y = text.y + line * kLineHeight; y < text.y + (line + 1) * kLineHeight; ++y)
        for (int x = text.x; x < text.x + text.width; ++x)
        {
            const windowtest::Rgb pixel = shot.At(x, y);
            count += pixel.blue > 120 && pixel.red < 110 && pixel.green < 110;
        }
    return count;
}

TEST_F(MessagesBoxOpeningTest, TheBoxOpensAtTheNewestMessageShownWhole)
{
    auto client = StartClient("bob", "builder");
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    const std::string box = WaitForWindow("^Messages$");
    ASSERT_FALSE(box.empty()) << client->Output();

    // Scrolled to the end, the newest row stands at the bottom of the list.
    const Rect list = ItemOnScreen(box, {{"mebx.xml", "pane"}, {"mebxpane.xml", "list"}});
    Rect text = ItemOnScreen(
        box, {{"mebx.xml", "pane"}, {"mebxpane.xml", "list"}, {"mebxrow.xml", "mefr"}, {"mebxmefr.xml", "mess"}});
    ASSERT_GT(list.height, kRowHeight);
    text.y += list.height - kRowHeight;
    std::vector<int> lines(3);
    EXPECT_TRUE(WaitFor(
        [&] {
            windowtest::Screenshot shot(home / "box.png");
            for (int line = 0; line < 3; ++line)
                lines[line] = LinkPixelsInLine(shot, text, line);
            return lines[0] > 0 && lines[1] > 0 && lines[2] > 0;
        },
        20))
        << "the newest message's three lines: " << lines[0] << " " << lines[1] << " " << lines[2];
}
}
