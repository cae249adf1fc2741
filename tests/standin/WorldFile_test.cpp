#include "WorldFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "CheckText.h"

TEST(WorldFileTest, DefaultWorldHoldsWhatTheTryOutNeeds)
{
    World world;
    WorldFile::LoadDefault(world);
    ASSERT_NE(world.FindAccountByName("alice"), nullptr);
    EXPECT_EQ(world.FindAccountByName("alice")->passwordText, CheckText::Of("wonderland"));
    EXPECT_NE(world.FindChannel(1000), nullptr);
    EXPECT_FALSE(world.messages.empty());
    EXPECT_FALSE(world.textDatabase.empty());
}

TEST(WorldFileTest, ABadLineRefusesTheWholeFile)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* error;   // "" when the text is sound
    };
    const Case cases[] = {
        {"sound", "# seed\r\naccount 7 zoe pw z@example.org\r\n\r\nchannel 12 3 1 Room twelve\n"
                  "admin 12 7\npush 4000\n", ""},
        {"unknown record", "account 7 zoe pw\nweather sunny\n", "line 2: cannot read \"weather sunny\""},
        {"duplicate account", "account 7 zoe pw\naccount 7 yan pw\n", "line 2"},
        {"channel out of range", "channel 0 0 0 Nothing\n", "line 1"},
        {"admin of an unknown user", "channel 12 0 0 Room\nadmin 12 9\n", "line 2"},
        {"message to nobody", "account 7 zoe pw\nmessage 7 8 hi\n", "line 2"},
        {"push port too large", "push 70000\n", "line 1"},
        {"number with trailing text", "account 7x zoe pw\n", "line 1"},
        {"button without a notice", "account 7 zoe pw\nbutton 0 - - OK\n", "line 2"},
        {"button out of range", "account 7 zoe pw\nnotice 7 Hi\nbutton 4 - - OK\n", "line 3"},
        {"button with an unknown flag", "account 7 zoe pw\nnotice 7 Hi\nbutton 1 x - OK\n", "line 3"},
        {"closed unknown channel", "account 7 zoe pw\nclosed 12 Full\n", "line 2"},
        {"closed without a reason", "account 7 zoe pw\nchannel 12 0 0 Room\nclosed 12\n", "line 3"},
        {"picture of odd hex", "account 7 zoe pw\npicture 2 7 0AF\n", "line 2"},
        {"picture of an unknown kind", "account 7 zoe pw\npicture 5 7 0AFF\n", "line 2"},
        {"picture of nobody", "account 7 zoe pw\npicture 2 8 0AFF\n", "line 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        world.pushPort = 1;
        std::string error;
        const bool sound = *c.error == 0;
        EXPECT_EQ(WorldFile::Parse(c.text, world, error), sound);
        EXPECT_EQ(error.compare(0, std::strlen(c.error), c.error), 0) << error;
        EXPECT_EQ(world.accounts.empty(), !sound);
        EXPECT_EQ(world.pushPort, sound ? 4000 : 1);
    }
}

TEST(WorldFileTest, ButtonLinesShapeTheNoticeAbove)
{
    World world;
    std::string error;
    ASSERT_TRUE(WorldFile::Parse("account 7 zoe pw\nnotice 7 Your trial ends.\n"
                                 "button 0 b https://shop.example/buy Buy now\n"
                                 "button 2 rd - Reconnect\nbutton 3 q - \n",
                                 world, error))
        << error;
    ASSERT_EQ(world.notices.size(), 1u);
    const ServiceNotice& notice = world.notices[0];
    EXPECT_TRUE(notice.disconnect);
    EXPECT_EQ(notice.buttons[0].text, "Buy now");
    EXPECT_EQ(notice.buttons[0].url, "https://shop.example/buy");
    EXPECT_TRUE(notice.buttons[0].urlInBrowser);
    EXPECT_EQ(notice.buttons[1].text, "");
    EXPECT_TRUE(notice.buttons[2].reconnect);
    EXPECT_EQ(notice.buttons[2].url, "");
    EXPECT_TRUE(notice.buttons[3].quit);
    EXPECT_EQ(notice.buttons[3].text, "");
}
