#include "Windows/Channels/ChannelDetailsWindow.h"
#include "Windows/Dialogs/UserDialogWindow.h"

#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::ChannelDetailsWindow;
using VokeriApplication::UserDialogWindow;

namespace
{
class ChannelDetailsWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<ChannelDetailsWindow>("chDe");
        app.Register<UserDialogWindow>("usdl");
        WindowFixture::SetUp();
        engine().channel.number = 101;
        engine().channel.numberdisplay = "01.01";
        engine().channel.name = "Alpha";
        engine().channel.descriptionDesktop = "On the desktop";
        Vokeri::UserInfo admin;
        admin.name = "Ann";
        engine().people[42] = admin;
    }

    void OpenWindow()
    {
        window = Open<ChannelDetailsWindow>("chDe");
        ASSERT_NE(window, nullptr);
    }
    std::string Shown(const char* item) { return Text(window->GetItemNamed(kivCode("pane"), Code(item))); }
    kivUbo* Box() { return window->GetItemNamed(kivCode("pane"), kivCode("chsu")); }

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
    EXPECT_EQ(Shown("desc"), "Administrated by Ann");
    EXPECT_EQ(Shown("deta"), "All about it");
}

TEST_F(ChannelDetailsWindowTest, SubscribingShowsBothOutcomes)
{
    OpenWindow();
    Box()->SetValue(1);
    Box()->OnHit();
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"SetChannelSubScription(true)"}));
    EXPECT_EQ(DialogText(), "Subscribe channel") << "the localised phrase";
    EXPECT_EQ(Box()->GetValue(), 1);

    engine().Clear();
    engine().blockingResult = false;
    engine().administrationMessage = "Not allowed";
    Box()->OnHit();
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"SetChannelSubScription(true)"}));
    EXPECT_EQ(DialogText(), "Not allowed");
    EXPECT_EQ(Box()->GetValue(), 0) << "a refused subscription clears the box";
}

TEST_F(ChannelDetailsWindowTest, ClearingTheBoxSendsAndShowsNothing)
{
    OpenWindow();
    Box()->SetValue(0);
    Box()->OnHit();
    EXPECT_EQ(engine().Count("SetChannelSubScription"), 0);
    EXPECT_EQ(DialogText(), "(no dialog)");
}
