/*
 * Tests the channel list in memory and as a cache file: lookup by number, the exact text written,
 * and what comes back after reading. Most tests fill a list, serialize it and parse the result
 * into a second list, so writer and reader are checked against each other. Parsing adds to what a
 * list already holds and never replaces it, and a rejected file must leave the list untouched. The
 * last test runs the same path through Init and Flush with a file on disk.
 */
#include "ChannelsList.h"

#include "CacheFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using Vokeri::ChannelElement;
using Vokeri::ChannelsList;
using Vokeri::Text;

namespace
{
// Gives the stored fields values that differ from those of a new element, so a field lost in
// writing or reading cannot pass by chance. The list owns the element; the pointer is for the
// caller to use while the list lives.
ChannelElement* FullElement(ChannelsList& list, int number)
{
    ChannelElement* element = list.GetOrAdd(number);
    // Contains all three characters that must be written as entities.
    element->name = "Talk & <Chat>";
    element->description = "phone text";
    element->descriptionDesktop = "desktop text";
    element->details = "details";
    element->timestamp = 77;
    element->images[3] = {"/c/plateDesktop_1.jpg", 31};
    element->images[0] = {"/c/plateIPhone_1.jpg", 30};
    element->images[1] = {"/c/channel_1.jpg", 32};
    // A new element has 2 here, so 0 shows that the value was read and not left at its default.
    element->permissions = 0;
    element->codec = 2;
    // Must not be 0, or the timestamp of 77 set above would load as -1.
    element->port = 5100;
    element->hidenumberonplates = true;
    element->address = "push.example";
    element->adminid = 12;
    element->cy = 39;
    element->lang = 4;
    // Not stored:
    element->users = {1, 2};
    element->web = "http://example";
    element->images[2] = {"/c/user.jpg", 5};
    element->images[4] = {"/c/photo.jpg", 6};
    element->reserved = 9;
    element->ad = true;
    element->sub = true;
    return element;
}

// Builds the body without its check line. Callers add that with WithCheckLine, or leave it off to
// get a file that must be refused.
std::string FileOf(const std::string& channels, const char* version = "1")
{
    return std::string("<vokeri><version>") + version + "</version><channelslist>" + channels +
           "</channelslist></vokeri>";
}
}

TEST(ChannelsListLookup, GetOrAddNamesNewChannelsByNumber)
{
    // The last two digits follow the dot and the part before it has at least two: 5 gives 00.05,
    // while 100000 grows to 1000.00.
    const struct
    {
        int number;
        const char* display;
        const char* name;
    } cases[] = {
        {1234, "12.34", "Channel 12.34"},
        {5, "00.05", "Channel 00.05"},
        {100000, "1000.00", "Channel 1000.00"},
    };
    ChannelsList list;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.number);
        ChannelElement* element = list.GetOrAdd(c.number);
        EXPECT_EQ(element->number, c.number);
        EXPECT_EQ(element->numberdisplay, c.display);
        EXPECT_EQ(element->name, c.name);
        EXPECT_EQ(element->permissions, 2);
        EXPECT_EQ(element->timestamp, -1);
        // The same pointer must come back; a second element for the number would split later
        // changes between two copies.
        EXPECT_EQ(list.GetOrAdd(c.number), element);
        EXPECT_EQ(list.Get(c.number), element);
    }
    EXPECT_EQ(list.size(), 3u);
    // Get does not add: an unknown number gives null.
    EXPECT_EQ(list.Get(6), nullptr);
}

TEST(ChannelsListFile, SerializesTheLayoutExactly)
{
    ChannelsList list;
    FullElement(list, 1);
    // Spelled out in full because files already on disk must stay readable: order, line ends and
    // tag names all count. The image tags come from images[3], images[0] and images[1], in that
    // order.
    const std::string element =
        "<channel><number>1</number>\r\n<numberdisplay>00.01</numberdisplay>\r\n"
        "<name>Talk &amp; &lt;Chat&gt;</name>\r\n<description>phone text</description>\r\n"
        "<descriptionDesktop>desktop text</descriptionDesktop>\r\n<details>details</details>\r\n"
        "<timestamp>77</timestamp>\r\n<platedesktoptimestamp>31</platedesktoptimestamp>\r\n"
        "<platedesktoppath>/c/plateDesktop_1.jpg</platedesktoppath>\r\n"
        "<plateiphonetimestamp>30</plateiphonetimestamp>\r\n"
        "<plateiphonepath>/c/plateIPhone_1.jpg</plateiphonepath>\r\n"
        "<icontimestamp>32</icontimestamp>\r\n<iconpath>/c/channel_1.jpg</iconpath>\r\n"
        "<permissions>0</permissions>\r\n<codec>2</codec>\r\n<port>5100</port>\r\n"
        "<hidenumberonplates>1</hidenumberonplates>\r\n<address>push.example</address>\r\n"
        "<adminid>12</adminid>\r\n<cy>39</cy>\r\n<lang>4</lang>\r\n</channel>";
    EXPECT_EQ(list.Serialize(), WithCheckLine(FileOf(element)));
    // An empty list still writes the version and an empty channel list, so its file can be parsed.
    EXPECT_EQ(ChannelsList().Serialize(), WithCheckLine(FileOf("")));
}

TEST(ChannelsListFile, RoundTripKeepsStoredFieldsAndDefaultsTheRest)
{
    ChannelsList list;
    // A copy, so the values expected below do not depend on the list after it has been written.
    const ChannelElement saved = *FullElement(list, 1);
    list.GetOrAdd(2000);

    ChannelsList loaded;
    ASSERT_TRUE(loaded.Parse(list.Serialize()));
    ASSERT_EQ(loaded.size(), 2u);
    const ChannelElement& element = *loaded[0];
    EXPECT_EQ(element.number, saved.number);
    EXPECT_EQ(element.numberdisplay, saved.numberdisplay);
    EXPECT_EQ(element.name, saved.name);
    EXPECT_EQ(element.description, saved.description);
    EXPECT_EQ(element.descriptionDesktop, saved.descriptionDesktop);
    EXPECT_EQ(element.details, saved.details);
    EXPECT_EQ(element.timestamp, saved.timestamp);
    // Only these three image kinds are stored; 2 and 4 are checked further down to come back
    // empty.
    for (int kind : {0, 1, 3})
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(element.images[kind].path, saved.images[kind].path);
        EXPECT_EQ(element.images[kind].timestamp, saved.images[kind].timestamp);
    }
    EXPECT_EQ(element.permissions, saved.permissions);
    EXPECT_EQ(element.codec, saved.codec);
    EXPECT_EQ(element.port, saved.port);
    EXPECT_EQ(element.hidenumberonplates, saved.hidenumberonplates);
    EXPECT_EQ(element.address, saved.address);
    EXPECT_EQ(element.adminid, saved.adminid);
    EXPECT_EQ(element.cy, saved.cy);
    EXPECT_EQ(element.lang, saved.lang);

    // A fresh element supplies the default, so the test need not repeat its value.
    const ChannelElement defaults;
    EXPECT_TRUE(element.users.empty());
    EXPECT_EQ(element.web, "");
    for (int kind : {2, 4})
    {
        EXPECT_EQ(element.images[kind].path, "");
        EXPECT_EQ(element.images[kind].timestamp, 0);
    }
    EXPECT_EQ(element.reserved, defaults.reserved);
    EXPECT_FALSE(element.ad);
    EXPECT_FALSE(element.sub);

    EXPECT_EQ(loaded[1]->number, 2000);
    EXPECT_EQ(loaded[1]->name, "Channel 20.00");
}

TEST(ChannelsListFile, StampBecomesMinusOneWithoutStampOrPort)
{
    // A stamp survives only if it is above 0 and the channel has a port. Stamp 77 with port 0
    // loads as -1, just as stamp 0 with port 5100 does.
    const struct
    {
        int timestamp;
        int port;
        int loaded;
    } cases[] = {
        {0, 5100, -1},
        {77, 0, -1},
        {-1, 5100, -1},
        {77, 5100, 77},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.timestamp << " port " << c.port);
        ChannelsList list;
        ChannelElement* element = list.GetOrAdd(3);
        element->timestamp = c.timestamp;
        element->port = c.port;
        ChannelsList loaded;
        ASSERT_TRUE(loaded.Parse(list.Serialize()));
        EXPECT_EQ(loaded[0]->timestamp, c.loaded);
    }
}

TEST(ChannelsListFile, CraftedTextsCannotForgeThePushAddress)
{
    ChannelsList list;
    ChannelElement* element = list.GetOrAdd(7);
    element->address = "real.example";
    element->port = 5100;
    // Written raw, this name would close its own field and put a second address and port ahead of
    // the real ones, and a reader that takes the first match would use them. Escaped, it remains
    // plain text.
    element->name = "x</name><address>evil.example</address><port>1</port><name>";
    // The same attempt one level up: it would end the channel and start another, which the size
    // check below would reveal.
    element->details = "</channel><channel><number>8</number>";
    ChannelsList loaded;
    ASSERT_TRUE(loaded.Parse(list.Serialize()));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->address, "real.example");
    EXPECT_EQ(loaded[0]->port, 5100);
    EXPECT_EQ(loaded[0]->name, element->name);
    EXPECT_EQ(loaded[0]->details, element->details);
}

TEST(ChannelsListFile, ChannelsAlreadyHeldWin)
{
    ChannelsList file;
    file.GetOrAdd(1000)->description = "from the file";
    file.GetOrAdd(1001);
    // Asking for 1000 again only returns the element, so the file holds two channels.
    file.GetOrAdd(1000);

    ChannelsList list;
    ChannelElement* held = list.GetOrAdd(1000);
    held->description = "held";
    ASSERT_TRUE(list.Parse(file.Serialize()));
    ASSERT_EQ(list.size(), 2u);
    // The held element must be the same object, not an equal one, since other code may keep a
    // pointer to it.
    EXPECT_EQ(list[0], held);
    EXPECT_EQ(held->description, "held");
    EXPECT_EQ(list[1]->number, 1001);

    // A file that repeats a number yields one element for it, the first.
    const std::string twice = "<channel><number>5</number><name>first</name></channel>"
                              "<channel><number>5</number><name>second</name></channel>";
    ChannelsList fresh;
    ASSERT_TRUE(fresh.Parse(WithCheckLine(FileOf(twice))));
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->name, "first");
}

// A file in the writer's own layout is read in one pass; it must load exactly what the
// general reader loads, next to the channels already held. A comment before the body
// makes a file that only the general reader takes, with the same meaning.
TEST(ChannelsListFile, WriterLayoutLoadsAsTheGeneralReaderLoadsIt)
{
    ChannelsList written;
    FullElement(written, 1);
    written.GetOrAdd(1000)->description = "from the file";
    // Its details hold leading blanks, a line break and a literal entity, so the one-pass reader
    // must fold white space and decode entities as the general one does.
    ChannelElement* spaced = written.GetOrAdd(2000);
    spaced->details = "  two\r\n\t lines &amp; ";
    spaced->port = 5100;
    spaced->timestamp = 12;
    const std::string body = BodyOf(written.Serialize());

    const struct
    {
        const char* name;
        std::string body;
    } cases[] = {
        {"as written", body},
        {"no channels", FileOf("")},
        {"field missing", Replaced(body, "<codec>2</codec>\r\n", "")},
        {"last channel damaged",
         Replaced(body, "</lang>\r\n</channel></channelslist>", "</lang></channel></channelslist>")},
        {"line break between channels", Replaced(body, "</channel><channel>", "</channel>\r\n<channel>")},
        {"number out of range", Replaced(body, "<number>2000</number>", "<number>4294969296</number>")},
        {"bytes after the list", body + "\r\n"},
        {"root left open", Replaced(body, "</channelslist></vokeri>", "</channelslist></vokerI>")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChannelsList shortcut;
        ChannelsList general;
        // Both lists start with channel 1000, which the body also contains, so merging with held
        // channels is compared as well.
        ChannelElement* held = shortcut.GetOrAdd(1000);
        general.GetOrAdd(1000);
        ExpectSameAsGeneralReader(shortcut, general, c.body);
        EXPECT_EQ(shortcut[0], held);
    }
    ChannelsList loaded;
    ASSERT_TRUE(loaded.Parse(written.Serialize()));
    ASSERT_EQ(loaded.size(), 3u);
    // The blanks at both ends are gone and the line break has become one space. The entity was
    // text to begin with and so returns as written, not as a bare ampersand.
    EXPECT_EQ(loaded[2]->details, "two lines &amp;");
}

TEST(ChannelsListFile, DamagedOrForeignFilesLeaveTheListAsItWas)
{
    ChannelsList source;
    source.GetOrAdd(5);
    const Text good = source.Serialize();
    Text wrongDigit = good;
    // Picks a digit that is sure to differ from the last one, so the body stays intact and only
    // the check fails.
    wrongDigit.back() = wrongDigit.back() == '0' ? '1' : '0';
    // A valid channel, so the cases built from it can be refused only for the check line or the
    // version around it.
    const std::string channel = "<channel><number>5</number></channel>";
    const struct
    {
        const char* name;
        Text file;
    } cases[] = {
        {"wrong check digit", wrongDigit},
        {"truncated", Text(good.substr(0, good.size() - 3))},
        {"no check line", Text(FileOf(channel))},
        {"version 2", WithCheckLine(FileOf(channel, "2"))},
        {"version outside vokeri",
         WithCheckLine("<version>1</version><vokeri><channelslist>" + channel + "</channelslist></vokeri>")},
        {"empty", Text("")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChannelsList list;
        // Channel 9 is held beforehand; afterwards it must be there alone, without the 5 from the
        // refused file.
        list.GetOrAdd(9);
        EXPECT_FALSE(list.Parse(c.file));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->number, 9);
    }
}

TEST(ChannelsListFile, InitLoadsAndFlushWritesTheCacheFile)
{
    // Must exist before Init, because the cache file is looked for and written beneath it.
    TempFolder temp(true);
    const std::string file = temp / "data/Vokeri/Cache/channelslist.xml";
    ChannelsList list;
    list.Init();
    EXPECT_TRUE(list.empty());
    FullElement(list, 1);
    ASSERT_TRUE(list.Flush());
    // The file must hold exactly what Serialize returns, check line included.
    EXPECT_EQ(Text(TempFolder::ReadFile(file)), list.Serialize());

    ChannelsList reloaded;
    reloaded.Init();
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded[0]->address, "push.example");

    // After the account changes the list is emptied and written empty.
    reloaded.EraseAll();
    // Emptying changes only memory; this write is what stops the next Init from bringing the old
    // channel back.
    ASSERT_TRUE(reloaded.Flush());
    ChannelsList empty;
    empty.Init();
    EXPECT_TRUE(empty.empty());
}
