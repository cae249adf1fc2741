#include "AdministrationSettingsHelper.h"

#include <gtest/gtest.h>

#include "AdministrationSettings.h"

using Vokeri::AdministrationSettings;
using Vokeri::AdministrationSettingsHelper;
using Vokeri::Text;

namespace
{
AdministrationSettings Filled()
{
    AdministrationSettings s{};
    s.Administrated = true;
    s.ChannelTitle = "Tom & <Jerry> \"show\"";
    s.AccessWithAdminPermission = false;
    s.AccessWithAdminPresent = true;
    s.ChannelNameAndAdminAreReserverd = true;
    s.coadmin = {7, 8};
    s.ChannelAccessMode = 3;
    s.restricted = {9};
    s.listenOnly = {4, 5, 6};
    s.excluded = {};
    s.UserCredits = -12;
    s.Description = "caff\xC3\xA8 50%";
    s.DescriptionDesktop = "two\twords";
    s.Web = "http://x.example/?a=1&b=2";
    s.details = "d";
    s.BellEnableCoadmins = true;
    s.BellEnableAll = false;
    s.BellEnableBreak = true;
    s.HideNumberOnPlates = false;
    s.cy = 39;
    s.lang = 2;
    s.type = 1;
    s.limit = 40;
    return s;
}

// What the server does to a request body before storing it: the form encoding undone.
std::string FormDecoded(const std::string& body)
{
    std::string out;
    for (size_t i = 0; i < body.size(); ++i)
    {
        if (body[i] == '%' && i + 2 < body.size())
        {
            out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += body[i];
    }
    return out;
}

void ExpectSame(const AdministrationSettings& a, const AdministrationSettings& b)
{
    EXPECT_EQ(a.Administrated, b.Administrated);
    EXPECT_EQ(a.ChannelTitle, b.ChannelTitle);
    EXPECT_EQ(a.AccessWithAdminPermission, b.AccessWithAdminPermission);
    EXPECT_EQ(a.AccessWithAdminPresent, b.AccessWithAdminPresent);
    EXPECT_EQ(a.ChannelNameAndAdminAreReserverd, b.ChannelNameAndAdminAreReserverd);
    EXPECT_EQ(a.coadmin, b.coadmin);
    EXPECT_EQ(a.ChannelAccessMode, b.ChannelAccessMode);
    EXPECT_EQ(a.restricted, b.restricted);
    EXPECT_EQ(a.listenOnly, b.listenOnly);
    EXPECT_EQ(a.excluded, b.excluded);
    EXPECT_EQ(a.UserCredits, b.UserCredits);
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_EQ(a.DescriptionDesktop, b.DescriptionDesktop);
    EXPECT_EQ(a.Web, b.Web);
    EXPECT_EQ(a.details, b.details);
    EXPECT_EQ(a.BellEnableCoadmins, b.BellEnableCoadmins);
    EXPECT_EQ(a.BellEnableAll, b.BellEnableAll);
    EXPECT_EQ(a.BellEnableBreak, b.BellEnableBreak);
    EXPECT_EQ(a.HideNumberOnPlates, b.HideNumberOnPlates);
    EXPECT_EQ(a.cy, b.cy);
    EXPECT_EQ(a.lang, b.lang);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.limit, b.limit);
}
} // namespace

TEST(AdministrationSettingsHelper, EmptyRecordIsOneLineInFixedOrder)
{
    AdministrationSettings s{};
    AdministrationSettingsHelper helper;
    EXPECT_EQ("<administration>"
              "<ChannelTitle></ChannelTitle><DescriptionDesktop></DescriptionDesktop>"
              "<Description></Description><Web></Web><details></details>"
              "<Administrated>0</Administrated>"
              "<AccessWithAdminPermission>0</AccessWithAdminPermission>"
              "<AccessWithAdminPresent>0</AccessWithAdminPresent>"
              "<ChannelNameAndAdminAreReserverd>0</ChannelNameAndAdminAreReserverd>"
              "<ChannelAccessMode>0</ChannelAccessMode><UserCredits>0</UserCredits>"
              "<BellEnableCoadmins>0</BellEnableCoadmins><BellEnableAll>0</BellEnableAll>"
              "<BellEnableBreak>0</BellEnableBreak><HideNumberOnPlates>0</HideNumberOnPlates>"
              "<cy>0</cy><lang>0</lang><type>0</type><limit>0</limit>"
              "<listenOnly></listenOnly><coadmin></coadmin><restricted></restricted><excluded></excluded>"
              "</administration>",
              helper.ToXml(s));
}

TEST(AdministrationSettingsHelper, TextsAreSentHtmlSafeAndListsLast)
{
    AdministrationSettings s = Filled();
    AdministrationSettingsHelper helper;
    const Text xml = helper.ToXml(s);
    EXPECT_NE(std::string::npos,
              xml.find("<ChannelTitle>Tom%20%26amp;%20%26lt;Jerry%26gt;%20%26quot;show%26quot;</ChannelTitle>"));
    EXPECT_NE(std::string::npos, xml.find("<Description>caff%C3%A8%2050%25</Description>"));
    EXPECT_NE(std::string::npos, xml.find("<limit>40</limit><listenOnly><id>4</id><id>5</id><id>6</id></listenOnly>"
                                          "<coadmin><id>7</id><id>8</id></coadmin><restricted><id>9</id></restricted>"
                                          "<excluded></excluded></administration>"));
    EXPECT_EQ(std::string::npos, xml.find_first_of("\r\n"));
}

TEST(AdministrationSettingsHelper, RecordSurvivesTheServerRoundTrip)
{
    AdministrationSettings sent = Filled();
    AdministrationSettingsHelper writer;
    const std::string stored = FormDecoded(writer.ToXml(sent));
    AdministrationSettings read{};
    read.excluded = {99};
    AdministrationSettingsHelper reader;
    reader.LoadFromXml(Text("<document>" + stored + "</document>"), read);
    ExpectSame(sent, read);
}

TEST(AdministrationSettingsHelper, ReaderKeepsFieldsThatTheReplyLacksOrLeavesEmpty)
{
    struct Case
    {
        const char* name;
        const char* reply;
        int limit;
        int cy;
        bool administrated;
        const char* title;
    } cases[] = {
        {"only limit", "<document><administration><limit>12</limit></administration></document>", 12, 39, true,
         "Tom & <Jerry> \"show\""},
        {"no document", "<administration><limit>12</limit></administration>", 40, 39, true, "Tom & <Jerry> \"show\""},
        {"no administration", "<document><limit>12</limit></document>", 40, 39, true, "Tom & <Jerry> \"show\""},
        {"empty elements keep",
         "<document><administration><limit></limit><ChannelTitle></ChannelTitle></administration></document>", 40, 39,
         true, "Tom & <Jerry> \"show\""},
        {"blanks around a number",
         "<document><administration><cy> 39 </cy><limit>\r\n 7\r\n</limit></administration></document>", 7, 39, true,
         "Tom & <Jerry> \"show\""},
        {"0 turns a flag off, a word reads 0",
         "<document><administration><Administrated>0</Administrated><cy>x1</cy></administration></document>", 40, 0,
         false, "Tom & <Jerry> \"show\""},
        {"entity in title",
         "<document><administration><ChannelTitle>a &lt; b&amp;c</ChannelTitle></administration></document>", 40, 39,
         true, "a < b&c"},
        {"nested is not a child", "<document><x><administration><limit>1</limit></administration></x></document>", 40,
         39, true, "Tom & <Jerry> \"show\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdministrationSettings s = Filled();
        AdministrationSettingsHelper helper;
        helper.LoadFromXml(Text(c.reply), s);
        EXPECT_EQ(c.limit, s.limit);
        EXPECT_EQ(c.cy, s.cy);
        EXPECT_EQ(c.administrated, s.Administrated);
        EXPECT_EQ(std::string(c.title), s.ChannelTitle);
        EXPECT_EQ(3, s.ChannelAccessMode);
        EXPECT_TRUE(s.listenOnly.empty());
        EXPECT_TRUE(s.coadmin.empty());
        EXPECT_TRUE(s.restricted.empty());
    }
}

TEST(AdministrationSettingsHelper, ReaderTakesFlagsAsNonZeroAndIdsInOrder)
{
    AdministrationSettings s{};
    AdministrationSettingsHelper helper;
    helper.LoadFromXml(Text("<document><administration><Administrated>2</Administrated>"
                            "<coadmin><id> 3</id><x><id>4</id></x><id>abc</id><id/><id>5</id></coadmin>"
                            "<excluded><id>-1</id></excluded></administration></document>"),
                       s);
    EXPECT_TRUE(s.Administrated);
    EXPECT_EQ((Vokeri::PeopleSet{3, 0, 0, 5}), s.coadmin);
    EXPECT_EQ((Vokeri::PeopleSet{-1}), s.excluded);
}
