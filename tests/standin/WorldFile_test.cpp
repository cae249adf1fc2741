/*
 * Feeds literal seed text to WorldFile::Parse and checks the World it fills, the error text and
 * the return value; the built-in world of LoadDefault gets a shorter check. The sound texts show
 * what a record may hold, and the table of bad ones shows what refuses a file. Order matters in
 * the text: a line that adds to an account, channel or notice comes after the line that makes it.
 * Each parse here starts from a World of its own.
 */
#include "WorldFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "CheckText.h"

TEST(WorldFileTest, DefaultWorldHoldsWhatTheTryOutNeeds)
{
    World world;
    WorldFile::LoadDefault(world);
    // Asserted and not merely expected, because the next line reads through the pointer.
    ASSERT_NE(world.FindAccountByName("alice"), nullptr);
    // The account keeps the CheckText form of the password, so the plain word goes through the
    // same function before the two are compared.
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
        const char* error; // "" when the text is sound
    };
    const Case cases[] = {
        {"sound",
         "# seed\r\naccount 7 zoe pw z@example.org\r\n\r\nchannel 12 3 1 Room twelve\n"
         "admin 12 7\npush 4000\n",
         ""},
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
        {"services of nobody", "services 7 111111\n", "line 1"},
        {"services mask too short", "account 7 zoe pw\nservices 7 11111\n", "line 2"},
        {"services mask not of flags", "account 7 zoe pw\nservices 7 121111\n", "line 2"},
        {"administration of an unknown channel", "account 7 zoe pw\nadminfield 12 Web x\n", "line 2"},
        {"administration field unknown", "account 7 zoe pw\nchannel 12 0 0 Room\nadminfield 12 colour red\n", "line 3"},
        {"administration number with text", "account 7 zoe pw\nchannel 12 0 0 Room\nadminfield 12 cy 3x\n", "line 3"},
        {"administration list with text", "account 7 zoe pw\nchannel 12 0 0 Room\nadminfield 12 coadmin 7 x\n",
         "line 3"},
        {"administration list empty", "account 7 zoe pw\nchannel 12 0 0 Room\nadminfield 12 excluded\n", "line 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        // A starting value unlike the 4000 of the sound row, so the last check can tell a world
        // that was written to from one left as it was.
        world.pushPort = 1;
        std::string error;
        const bool sound = *c.error == 0;
        EXPECT_EQ(WorldFile::Parse(c.text, world, error), sound);
        // Only the start of the message is compared, so a row can pin the line number without
        // fixing the wording after it.
        EXPECT_EQ(error.compare(0, std::strlen(c.error), c.error), 0) << error;
        // Many bad rows open with a valid account line; finding no account afterwards shows that
        // the lines before the bad one are not kept either.
        EXPECT_EQ(world.accounts.empty(), !sound);
        EXPECT_EQ(world.pushPort, sound ? 4000 : 1);
    }
}

TEST(WorldFileTest, ServicesLineSetsTheAccountsFlags)
{
    World world;
    std::string error;
    ASSERT_TRUE(WorldFile::Parse("account 7 zoe pw\naccount 8 yan pw\nservices 7 011000\n", world, error)) << error;
    // The mask is six characters of 0 and 1, kept as text. Account 8 has no services line and
    // stays at all zeros, so the line touches just the account it names.
    EXPECT_EQ(world.FindAccount(7)->servicesMask, "011000");
    EXPECT_EQ(world.FindAccount(8)->servicesMask, "000000");
}

TEST(WorldFileTest, AdministrationFieldsFillTheChannelsRecord)
{
    World world;
    world.pushPort = 1;
    std::string error;
    ASSERT_TRUE(WorldFile::Parse("account 7 zoe pw\nchannel 12 3 0 Room\n"
                                 "adminfield 12 Description A room & more\nadminfield 12 details x\n"
                                 "adminfield 12 UserCredits 9\nadminfield 12 listenOnly 7 8\n",
                                 world, error))
        << error;
    const Channel& channel = *world.FindChannel(12);
    // The title and the limit of 3 have no adminfield line here; they come from the channel line
    // itself. A text value runs to the end of its line, spaces and ampersand included.
    EXPECT_EQ(channel.admin.title, "Room");
    EXPECT_EQ(channel.admin.description, "A room & more");
    EXPECT_EQ(channel.admin.details, "x");
    EXPECT_EQ(World::AdminNumber(channel, "UserCredits"), 9);
    EXPECT_EQ(World::AdminNumber(channel, "limit"), 3);
    EXPECT_EQ(channel.admin.listenOnly, (std::vector<int>{7, 8}));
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
    // A button line gives index, flags, address and text, with "-" for an empty flag or address
    // field. Button 1 has no line and stays blank. The flags "rd" on button 2 set reconnect on
    // that button but disconnect on the notice as a whole.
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
