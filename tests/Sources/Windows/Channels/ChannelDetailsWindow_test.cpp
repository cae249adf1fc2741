/*
 * Checks that the channel details window shows the engine's current channel, follows it on a
 * refresh and handles its subscribe box. The channel's fields come straight from the engine, while
 * the administrator's details and a subscription are calls whose answers arrive later. Tests
 * therefore set the engine, act on the window and await the matching task before looking at the
 * pane or the dialog.
 */
#include "Windows/Channels/ChannelDetailsPane.h"
#include "Windows/Channels/ChannelDetailsWindow.h"
#include "Windows/Dialogs/UserDialogWindow.h"

#include "Windows/WindowFixture.h"
#include "kivUiBitmapImage.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::ChannelDetailsWindow;
using VokeriApplication::UserDialogWindow;

namespace
{
// Items are reached through the window's "pane", which also owns the subscription task; the
// administrator's details belong to the window itself.
class ChannelDetailsWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<ChannelDetailsWindow>("chDe");
        app.Register<UserDialogWindow>("usdl");
        WindowFixture::SetUp();
        engine().channel.number = 101;
        // The text shown is this one, not a form of the number 101.
        engine().channel.numberdisplay = "01.01";
        engine().channel.name = "Alpha";
        engine().channel.descriptionDesktop = "On the desktop";
        Vokeri::UserInfo admin;
        admin.name = "Ann";
        // Ann is known from the start, but the channel has no administrator until a test sets
        // adminid to 42.
        engine().people[42] = admin;
    }

    void OpenWindow()
    {
        window = Open<ChannelDetailsWindow>("chDe");
        ASSERT_NE(window, nullptr);
    }
    std::string Shown(const char* item) { return Text(window->GetItemNamed(kivCode("pane"), Code(item))); }
    kivUbo* Box() { return window->GetItemNamed(kivCode("pane"), kivCode("chsu")); }
    bool BoxEnabled() { return dynamic_cast<kivUiBitmapImage*>(Box())->IsEnabled(); }
    // The box's hit, and the service's answer taken.
    void Subscribe()
    {
        // The hit acts on the value the box has at that moment, so a test sets it beforehand.
        Box()->OnHit();
        AwaitTask(Pane().Subscribing());
    }
    VokeriApplication::ChannelDetailsPane& Pane()
    {
        return *dynamic_cast<VokeriApplication::ChannelDetailsPane*>(window->GetItemNamed(kivCode("pane")));
    }

    Headless<ChannelDetailsWindow>* window = nullptr;
};
}

TEST_F(ChannelDetailsWindowTest, ShowsTheCurrentChannelAndFollowsItOnRefresh)
{
    OpenWindow();
    EXPECT_EQ(Shown("name"), "01.01 Alpha");
    EXPECT_EQ(Shown("desc"), "") << "no administrator: an empty line";
    EXPECT_EQ(Shown("deta"), "On the desktop") << "empty details give the desktop description";
    EXPECT_FALSE(window->GetItemNamed(kivCode("pane"), kivCode("usic"))->IsVisible());

    engine().channel.adminid = 42;
    engine().channel.details = "All about it";
    window->OnCommand(kivCode("refr"), 0, nullptr);
    // The administrator's line is final only after this task, because his name comes with the
    // details.
    AwaitTask(window->AdminDetails());
    EXPECT_EQ(Shown("desc"), "Administrated by Ann");
    EXPECT_EQ(Shown("deta"), "All about it");
}

TEST_F(ChannelDetailsWindowTest, SubscribingShowsBothOutcomes)
{
    OpenWindow();
    Box()->SetValue(1);
    Subscribe();
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"SetChannelSubScription(true)"}));
    EXPECT_EQ(DialogText(), "Subscribe channel") << "the localised phrase";
    EXPECT_EQ(Box()->GetValue(), 1);

    engine().Clear();
    engine().blockingResult = false;
    engine().administrationMessage = "Not allowed";
    // The box is still ticked from the accepted round, so this hit asks again. With a cleared box
    // nothing would be sent.
    Subscribe();
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"SetChannelSubScription(true)"}));
    EXPECT_EQ(DialogText(), "Not allowed");
    EXPECT_EQ(Box()->GetValue(), 0) << "a refused subscription clears the box";
}

TEST_F(ChannelDetailsWindowTest, ClearingTheBoxSendsAndShowsNothing)
{
    OpenWindow();
    // A cleared box sends no request to unsubscribe, so there is no answer and no dialog either.
    Box()->SetValue(0);
    Subscribe();
    EXPECT_EQ(engine().Count("SetChannelSubScription"), 0);
    EXPECT_EQ(DialogText(), "(no dialog)");
}

// A service that does not answer: the administrator shows at once with the name the
// engine holds and with his details' name when they come; a subscription waits with the
// box off and tells its outcome once answered; the window takes a refresh meanwhile.
TEST_F(ChannelDetailsWindowTest, KeepsAnsweringWhileTheServiceIsSilent)
{
    engine().channel.adminid = 42;
    // The engine's stand-by name for 42 differs from the "Ann" of his details, so the text shows
    // which of the two is in use.
    engine().heldNames[42] = "[42]";
    // Comes before the opening, because the window asks for the administrator's details as it
    // opens.
    engine().stall.Close();
    OpenWindow();
    EXPECT_EQ(Shown("desc"), "Administrated by [42]");
    Box()->SetValue(1);
    Box()->OnHit();
    EXPECT_FALSE(BoxEnabled());
    Box()->OnHit(); // no second subscription while the first waits
    EXPECT_EQ(DialogText(), "(no dialog)");
    // Changed while both calls wait: the refresh must show the new name at once and keep the
    // stand-by administrator.
    engine().channel.name = "Beta";
    window->OnCommand(kivCode("refr"), 0, nullptr);
    EXPECT_EQ(Shown("name"), "01.01 Beta");
    EXPECT_EQ(Shown("desc"), "Administrated by [42]");

    engine().stall.Open();
    AwaitTask(window->AdminDetails());
    EXPECT_EQ(Shown("desc"), "Administrated by Ann");
    AwaitTask(Pane().Subscribing());
    EXPECT_EQ(DialogText(), "Subscribe channel");
    EXPECT_TRUE(BoxEnabled());
    // The second hit was dropped, not kept for later, so one subscription is all the service gets.
    EXPECT_EQ(engine().Count("SetChannelSubScription"), 1);
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}
