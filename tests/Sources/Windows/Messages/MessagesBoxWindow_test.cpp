/*
 * Checks link detection on plain texts and the messages box on a headless window backed by a
 * recording engine. A test fills the engine's messages, opens the box, waits for the people's
 * details, then reads rows through their visible face or hits their buttons. What the box asks for
 * shows up as engine calls, panel commands and copied texts. A test clock moves the age timer, and
 * a closed stall keeps the service silent, so both can be checked without real waiting.
 */
#include "Windows/Messages/MessageLink.h"
#include "Windows/Messages/MessagesBoxPane.h"
#include "Windows/Messages/MessagesBoxWindow.h"

#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::MessageLink;
using VokeriApplication::MessagesBoxPane;
using VokeriApplication::MessagesBoxWindow;

namespace
{
// The user the box belongs to. Messages with this sender appear in the sent face, all others in
// the received one.
constexpr int kOwn = 3;
constexpr int kBob = 8;
constexpr int kCarl = 9;
constexpr int kFriends = 5;

// A group of -1 means that the message goes to the single person in `to`; a message to a group has
// its number there and 0 in `to`.
Vokeri::UserMessageData Message(int from, int to, int group, const char* text, bool read, const char* age = "1 min")
{
    Vokeri::UserMessageData message;
    message.senderId = from;
    message.userId = to;
    message.groupId = group;
    message.text = text;
    message.read = read;
    message.timeText = age;
    return message;
}

// The common case: Bob writes to the user, and the message is unread unless stated otherwise.
Vokeri::UserMessageData Received(const char* text, bool read = false)
{
    return Message(kBob, kOwn, -1, text, read);
}

// The main panel as it is while a composer it opened sends: the engine stores the sent
// copy and the panel refreshes the box, all before the row's hit has returned.
class ComposingPanel : public kivUbo
{
public:
    ComposingPanel(RecordingClient& engine, Journal& asked) : engine(engine), asked(asked) {}
    bool OnCommand(unsigned long code, unsigned long value, void* data) override
    {
        // The order matters: the request is noted, the sent copy is added, and the box then
        // rebuilds its rows while the hit that led here is still running. Adding to the list may
        // also move its messages in memory, so the pane must not use a row or a reference to a
        // message after sending this command.
        asked.push_back(uitest::CodeText(code) + " " + std::to_string(value));
        engine.messages.push_back(Message(kOwn, static_cast<int>(value), -1, "answer", true));
        GetWindowManager()->GetItemNamed(kivCode("mebx"), kivCode("pane"))->OnCommand(kivCode("refr"), 0, nullptr);
        return kivUbo::OnCommand(code, value, data);
    }

private:
    RecordingClient& engine;
    Journal& asked;
};

// OpenOn stops before the details arrive and OpenWith waits for them. Most helpers take a row
// number and go through Face, so they read what a user would see and not the hidden half of the
// row.
class MessagesBoxWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<MessagesBoxWindow>("mebx");
        WindowFixture::SetUp();
        engine().userId = kOwn;
        for (auto [id, name] : {std::pair{kOwn, "me"}, {kBob, "bob"}, {kCarl, "carl"}})
        {
            // The names have to be in place before a box opens, since the rows are labelled from
            // them.
            engine().people[id].id = id;
            engine().people[id].name = name;
        }
        engine().groups.push_back({kFriends, "Friends", {kBob, kCarl}});
    }

    // The box opened on the messages, the people's details not yet taken.
    void OpenOn(std::vector<Vokeri::UserMessageData> messages)
    {
        // The engine gets the messages first, because the pane builds its rows while the window
        // opens.
        engine().messages = std::move(messages);
        window = Open<MessagesBoxWindow>("mebx");
        ASSERT_NE(window, nullptr);
        pane = dynamic_cast<MessagesBoxPane*>(window->GetItemNamed(kivCode("pane")));
        ASSERT_NE(pane, nullptr);
    }
    void OpenWith(std::vector<Vokeri::UserMessageData> messages)
    {
        OpenOn(std::move(messages));
        // Checked again because a failing ASSERT in OpenOn leaves only that function, and the next
        // line uses the pane.
        ASSERT_NE(pane, nullptr);
        AwaitTask(pane->Details());
    }
    // The rows are children of the container inside the scrolled list, so their positions are
    // relative to it and not to the window.
    kivUbo* Rows() { return pane->GetItemNamed(kivCode("list"), kivCode("cont")); }
    long RowCount() { return Rows()->GetCount(); }
    // The face of row i that is shown; fails the test when not exactly one is.
    kivUbo* Face(long i)
    {
        // A row holds both faces, "meto" for sent and "mefr" for received messages, and shows one
        // of them. If the check fails, a face is still returned, so the test goes on to report
        // more.
        kivUbo* row = Rows()->GetItemIndex(i);
        kivUbo* sent = row->GetItemNamed(kivCode("meto"));
        kivUbo* received = row->GetItemNamed(kivCode("mefr"));
        EXPECT_NE(sent->IsVisible(), received->IsVisible()) << "row " << i;
        return sent->IsVisible() ? sent : received;
    }
    std::string FaceName(long i) { return uitest::CodeText(Face(i)->GetSignature()); }
    std::string Shown(long i, const char* item) { return Text(Face(i)->GetItemNamed(Code(item))); }
    // The text colour as "red,green,blue", for instance "0,0,200" for an unread name or a link.
    std::string Colour(long i, const char* item)
    {
        kivText colour;
        Face(i)->GetItemNamed(Code(item))->GetAttribute(kivCode("teCl"), colour);
        return colour.c_text();
    }
    // The button's hit runs to its end here, with the commands and engine calls it makes, so
    // results can be checked on the next line.
    void HitOn(long i, const char* button) { Face(i)->GetItemNamed(Code(button))->OnHit(); }

    Headless<MessagesBoxWindow>* window = nullptr;
    MessagesBoxPane* pane = nullptr;
};
}

TEST(MessageLinkTest, OnlyTheBeginningMakesALinkAndTheFirstWordIsOpened)
{
    const struct
    {
        const char* text;
        bool link;
        const char* address; // when a link
    } cases[] = {
        {"WWW.host more words", true, "http://WWW.host"},
        {"www.x", true, "http://www.x"},
        {"https://x.org/a?b=1 see", true, "https://x.org/a?b=1"},
        {"HTTP://Up.Case", true, "HTTP://Up.Case"},
        {"http://", true, "http://"},
        {"see www.x", false, ""},
        {" www.x", false, ""},
        {"www", false, ""},
        {"httpx://x", false, ""},
        {"ftp://x", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases)
    {
        const kivText text(c.text);
        ASSERT_EQ(MessageLink::IsUrl(text), c.link) << '"' << c.text << '"';
        if (c.link)
        {
            EXPECT_STREQ(MessageLink::AddressOf(text).c_text(), c.address) << '"' << c.text << '"';
        }
    }
}

TEST_F(MessagesBoxWindowTest, ShowsEachMessageInTheFaceOfItsDirection)
{
    const std::string picture = folder / "bob.png";
    TempFolder::WriteFile(picture, bitmaptest::Solid(8, 8, 0x336699FF));
    engine().people[kBob].image = {picture, 7};
    // One message of each kind: received, sent to a group, and sent to a person with a link as its
    // text.
    OpenWith({Received("hello"), Message(kOwn, 0, kFriends, "to all friends", true, "2 h"),
              Message(kOwn, kCarl, -1, "www.vokeri.test", true, "3 days")});
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(FaceName(0), "mefr");
    EXPECT_EQ(Shown(0, "user"), "From bob");
    EXPECT_EQ(Shown(0, "mess"), "hello");
    EXPECT_EQ(Shown(0, "time"), "1 min");
    EXPECT_EQ(FaceName(1), "meto");
    EXPECT_EQ(Shown(1, "user"), "To Friends");
    EXPECT_EQ(Shown(1, "time"), "2 h");
    EXPECT_EQ(FaceName(2), "meto");
    EXPECT_EQ(Shown(2, "user"), "To carl");

    EXPECT_EQ(Colour(0, "user"), "0,0,200") << "unread";
    EXPECT_EQ(Colour(1, "user"), "0,0,0") << "read";
    EXPECT_EQ(Colour(1, "mess"), "0,0,0");
    // The name and the text are coloured separately: this message is read, but its text is still
    // blue because it is a link.
    EXPECT_EQ(Colour(2, "mess"), "0,0,200") << "a link";

    kivUbo* shown = Face(0)->GetItemNamed(kivCode("usic"));
    EXPECT_TRUE(shown->IsVisible());
    ASSERT_NE(shown->GetAttributeImage(kivCode("irOf")), nullptr);
    // The file is a picture of 8 by 8 pixels, so the height shows that this very picture was
    // loaded.
    EXPECT_EQ(shown->GetAttributeImage(kivCode("irOf"))->GetSize().h, 8);
    EXPECT_FALSE(Face(1)->GetItemNamed(kivCode("usic"))->IsVisible()) << "no picture of the user";
    EXPECT_EQ(engine().Count("UserMessagesListWasRead"), 0) << "opening marks nothing read";
}

TEST_F(MessagesBoxWindowTest, TheNewestMessageIsScrolledIntoView)
{
    OpenWith(std::vector<Vokeri::UserMessageData>(12, Received("many")));
    // Rows are built for the messages in view: the newest's is the last one.
    auto newest = [&] { return Rows()->GetItemIndex(RowCount() - 1); };
    const long rowHeight = newest()->GetHeight();
    // The container is as high as all twelve rows together, though only those in view are built;
    // otherwise the scroll range would be too short.
    ASSERT_EQ(Rows()->GetHeight(), 12 * rowHeight);
    ASSERT_EQ(newest()->GetPosition().v, 11 * rowHeight);
    const long viewHeight = Rows()->GetParent()->GetHeight();
    // The container's position is negative when scrolled down, so the sum is the row's place
    // within the visible part.
    const long newestTop = newest()->GetPosition().v + Rows()->GetPosition().v;
    EXPECT_GE(newestTop, 0);
    EXPECT_LT(newestTop, viewHeight);
    // The window's size is set by hand, so the notice that makes the box lay itself out again is
    // also sent by hand.
    window->SetPositionAndSize(0, 0, 360, 300);
    window->OnSizeChanged();
    EXPECT_EQ(newest()->GetPosition().v, 11 * rowHeight);
    EXPECT_GE(newest()->GetPosition().v + Rows()->GetPosition().v, 0) << "and stays so on resizing";
}

TEST_F(MessagesBoxWindowTest, ASenderWithoutDetailsShowsAnEmptyName)
{
    // Nobody is registered under 42, so the name stays empty, but the word in front of it is still
    // shown.
    OpenWith({Message(42, kOwn, -1, "who?", false)});
    EXPECT_EQ(Shown(0, "user"), "From ");
    EXPECT_FALSE(Face(0)->GetItemNamed(kivCode("usic"))->IsVisible());
}

TEST_F(MessagesBoxWindowTest, TheBalloonOpensALinkThroughThePanelAndCopiesOtherTexts)
{
    // A click does one of two things: the panel gets the address up to the first blank, or the
    // whole text is copied. A scheme other than http and https, such as "javascript:", is copied
    // like any text and not opened.
    const struct
    {
        const char* text;
        Journal opened; // by the panel
        Journal copied;
    } cases[] = {
        {"WWW.host more", {"brow http://WWW.host"}, {}},
        {"https://x.org/path?q=1 and more", {"brow https://x.org/path?q=1"}, {}},
        {"see www.x", {}, {"see www.x"}},
        {"javascript:alert(1)", {}, {"javascript:alert(1)"}},
    };
    // The panel in the main window records the commands; the box reaches it from there.
    OpenMainWindow();
    for (const auto& c : cases)
    {
        paneCommands.clear();
        app.copied.clear();
        engine().Clear();
        OpenWith({Received(c.text)});
        HitOn(0, "balo");
        EXPECT_EQ(paneCommands, c.opened) << c.text;
        EXPECT_EQ(app.copied, c.copied) << c.text;
        // Both kinds of click mark the message read, and the name loses its blue at once without a
        // refresh.
        EXPECT_TRUE(engine().Called("UserMessagesListWasRead(0)")) << c.text;
        EXPECT_EQ(Colour(0, "user"), "0,0,0") << c.text;
        // The next case opens a new box, so this one has to go first.
        window->Destroy();
    }
}

TEST_F(MessagesBoxWindowTest, ReplyAndInviteMarkTheRowReadThenAskThePanelForTheSender)
{
    OpenMainWindow();
    OpenWith({Received("hi"), Message(kOwn, kBob, -1, "hello bob", false), Received("third")});
    HitOn(0, "mesg");
    // The complete list is compared: opening the box made no recorded call, and a reply makes just
    // this one.
    EXPECT_EQ(engine().calls, (Journal{"UserMessagesListWasRead(0)"}));
    EXPECT_EQ(Colour(0, "user"), "0,0,0");
    EXPECT_EQ(paneCommands, (Journal{"mesg 8"}));
    HitOn(1, "mesg");
    // The command carries the sender's number and not the other person's, so for a sent message it
    // is 3.
    EXPECT_EQ(paneCommands.back(), "mesg 3") << "the sender of the user's own message is the user";
    HitOn(2, "bell");
    EXPECT_EQ(paneCommands.back(), "bell 8");
    EXPECT_EQ(paneCommands.size(), 3u);
    EXPECT_TRUE(engine().Called("UserMessagesListWasRead(2)"));

    // The reply above marked this message read. It is set back to unread so that marking it again
    // has an effect to record.
    engine().messages[1].read = false;
    HitOn(1, "hime");
    EXPECT_EQ(engine().calls.back(), "UserMessagesListWasRead(1)");
    EXPECT_EQ(paneCommands.size(), 3u) << "marking read asks the panel nothing";
    // The value is a row number. The list has three messages, so 7 is out of range and must be
    // ignored, not looked up.
    pane->OnCommand(kivCode("mesg"), 7, nullptr);
    EXPECT_EQ(paneCommands.size(), 3u) << "an index past the list asks for nobody";
}

TEST_F(MessagesBoxWindowTest, TheBoxMayBeRebuiltWhileTheReplyIsBeingWritten)
{
    kivUbo* main = app.CreateWindowNamed(kivCode("main"));
    ASSERT_NE(main, nullptr);
    auto* panel = new ComposingPanel(engine(), paneCommands);
    panel->Dynamic();
    panel->SetSignature(kivCode("pane"));
    main->ChildsAdd(panel);
    OpenWith({Received("hi")});
    // During this hit the panel adds the answer and refreshes the box, so the row whose button was
    // hit may be gone before the hit returns.
    HitOn(0, "mesg");
    EXPECT_EQ(paneCommands, (Journal{"mesg 8"}));
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(Shown(1, "user"), "To bob");
    // A row built by that refresh has to work like the first ones. Its sender is the user, so the
    // command carries 3, and the panel adds a third message.
    HitOn(1, "bell");
    EXPECT_EQ(paneCommands.back(), "bell 3");
    EXPECT_EQ(RowCount(), 3);
}

TEST_F(MessagesBoxWindowTest, AgesAreRenewedEvery90SecondsAndRowsOnlyOnRefresh)
{
    OpenWith({Received("one"), Message(kOwn, kBob, -1, "two", true)});
    // The engine's list changes behind the box's back in three ways: new ages, a new text and one
    // more message. The timer may show only the first.
    engine().messages[0].timeText = "2 min";
    engine().messages[1].timeText = "3 min";
    engine().messages[0].text = "changed";
    engine().messages.push_back(Received("new"));
    app.clock.Advance(MessagesBoxPane::kAgeRefreshSeconds - 1);
    EXPECT_EQ(Shown(0, "time"), "1 min");
    // The two steps add up to just over one period, so the timer fires once; the step before ended
    // a second short of it.
    app.clock.Advance(1.01);
    EXPECT_EQ(Shown(0, "time"), "2 min");
    EXPECT_EQ(Shown(1, "time"), "3 min") << "in the sent face";
    EXPECT_EQ(Shown(0, "mess"), "one") << "only the ages change";
    EXPECT_EQ(RowCount(), 2) << "no row is added by the timer";
    engine().messages[0].timeText = "4 min";
    app.clock.Advance(MessagesBoxPane::kAgeRefreshSeconds);
    EXPECT_EQ(Shown(0, "time"), "4 min") << "the timer repeats";

    engine().messages.push_back(Received("]Reply["));
    pane->OnCommand(kivCode("refr"), 0, nullptr);
    // The refresh takes over the whole list: the two first messages, the one the timer left out,
    // and the one just added.
    ASSERT_EQ(RowCount(), 4);
    EXPECT_EQ(Shown(0, "mess"), "changed");
    EXPECT_EQ(Shown(2, "mess"), "new");
    EXPECT_EQ(Shown(2, "mesg"), "Reply") << "a new row's labels are translated";
    // A text in such brackets is a key for translation when it stands in a label. A message with
    // the same characters must show as written, so translating has to leave message texts out.
    EXPECT_EQ(Shown(3, "mess"), "]Reply[") << "a message's text is not";
    EXPECT_EQ(engine().Count("UserMessagesListWasRead"), 0) << "new messages are not marked read";
}

TEST_F(MessagesBoxWindowTest, AnEmptyListShowsNoRowsAndStillRunsTheTimer)
{
    OpenWith({});
    EXPECT_EQ(RowCount(), 0);
    // The timer has to run without rows too, and its tick has to cope with a list in the engine
    // that is longer than the rows shown.
    EXPECT_NE(pane->GetTimerReference(), nullptr);
    engine().messages.push_back(Received("late"));
    app.clock.Advance(MessagesBoxPane::kAgeRefreshSeconds + 1);
    EXPECT_EQ(RowCount(), 0);
}

TEST_F(MessagesBoxWindowTest, ItsPlaceAndSizeAreKept)
{
    OpenWith({Received("a")});
    window->SetPositionAndSize(30, 50, 420, 500);
    window->OnClose();
    // The setting holds left, top, right and bottom, not width and height: 30 + 420 = 450 and 50 +
    // 500 = 550.
    EXPECT_EQ(engine().settings[MessagesBoxWindow::kPlaceSetting], "30,50,450,550");
    window->Destroy();
    OpenWith({Received("a")});
    EXPECT_EQ(window->GetWidth(), 420);
    // A row is 328 wide in a window of 360. The window is 60 wider here, so the row has to be 388.
    EXPECT_EQ(Rows()->GetItemIndex(0)->GetWidth(), 420 - 360 + 328) << "rows follow the window";
}

// A service that does not answer: the rows name the people with what the engine holds at
// once, and show the sender's picture and the names of the details when they come; the
// box takes a click and renews the ages meanwhile.
TEST_F(MessagesBoxWindowTest, NamesThePeopleAtOnceWhileTheServiceIsSilent)
{
    const std::string picture = folder / "bob.png";
    TempFolder::WriteFile(picture, bitmaptest::Solid(8, 8, 0x336699FF));
    engine().people[kBob].image = {picture, 7};
    // The names the engine can give without asking the service; they differ from the real ones so
    // that the later change can be seen.
    engine().heldNames[kBob] = "user8";
    engine().heldNames[kCarl] = "user9";
    engine().stall.Close();
    // OpenOn is used because OpenWith waits for the details, which cannot come while the stall is
    // closed.
    OpenOn({Received("hello"), Message(kOwn, kCarl, -1, "hi carl", true)});
    EXPECT_EQ(Shown(0, "user"), "From user8");
    EXPECT_EQ(Shown(1, "user"), "To user9");
    EXPECT_FALSE(Face(0)->GetItemNamed(kivCode("usic"))->IsVisible());
    // Marking read must work while the details are awaited, and must not wait for them itself.
    HitOn(0, "hime");
    EXPECT_TRUE(engine().Called("UserMessagesListWasRead(0)"));
    engine().messages[0].timeText = "2 min";
    app.clock.Advance(MessagesBoxPane::kAgeRefreshSeconds + 0.01);
    EXPECT_EQ(Shown(0, "time"), "2 min");

    engine().stall.Open();
    // Once the service answers, the names and the picture are filled into the rows that are
    // already there; the message's text stays as it was.
    AwaitTask(pane->Details());
    EXPECT_EQ(Shown(0, "user"), "From bob");
    EXPECT_EQ(Shown(1, "user"), "To carl");
    EXPECT_TRUE(Face(0)->GetItemNamed(kivCode("usic"))->IsVisible());
    EXPECT_EQ(Shown(0, "mess"), "hello");
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}
