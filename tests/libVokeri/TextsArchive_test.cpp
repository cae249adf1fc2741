/*
 * Fills a TextsArchive with named values and checks the XML it writes, then reads XML back into
 * another archive. Setting a name again replaces its value in place, whereas reading XML keeps
 * each item as it comes, repeated names included. The round trip runs over values that look like
 * markup or hold line breaks, so both directions must agree on how these are escaped.
 */
#include "TextsArchive.h"

#include <gtest/gtest.h>

using Vokeri::Text;
using Vokeri::TextsArchive;
using Vokeri::XmlChunk;

namespace
{
// Puts a pair in before reading, so that the callers also see whether the XML replaces the old
// content or adds to it.
TextsArchive FromXml(Text const& xml)
{
    TextsArchive archive;
    archive.SetValueText("stale", "x");
    XmlChunk view;
    archive.SetFromXml(view.get(xml));
    return archive;
}
}

TEST(TextsArchive, SetKeepsPlacesAndAppendsNewNames)
{
    TextsArchive archive;
    archive.SetValueText("a", "1");
    archive.SetValueText("b", "");
    archive.SetValueText("a", "2");
    // The second value of "a" stands at the first place, ahead of "b", and an empty value still
    // gets its data element.
    EXPECT_EQ(archive.GetAsXml(), "<archive>\r\n<item>\r\n<name>a</name>\r\n<data>2</data>\r\n</item>\r\n"
                                  "<item>\r\n<name>b</name>\r\n<data></data>\r\n</item>\r\n</archive>\r\n");
    EXPECT_EQ(TextsArchive().GetAsXml(), "<archive>\r\n</archive>\r\n");
    EXPECT_TRUE(archive.Has(Text("b")));
    // Names are compared with regard to case.
    EXPECT_FALSE(archive.Has(Text("A")));
}

TEST(TextsArchive, NumbersAreStoredAsText)
{
    TextsArchive archive;
    archive.SetValueFloat(Text("f"), 0.4f);
    archive.SetValueInt(Text("i"), -12);
    // A float is kept with four decimals, so reading it back is only as exact as that text.
    EXPECT_EQ(archive.GetValueText(Text("f")), "0.4000");
    EXPECT_FLOAT_EQ(archive.GetValueFloat(Text("f")), 0.4f);
    EXPECT_EQ(archive.GetValueInt(Text("i")), -12);
    // An absent name reads as 0, so Has is needed to tell it from a stored 0.
    EXPECT_EQ(archive.GetValueInt(Text("absent")), 0);
    archive.SetValueText("null", nullptr);
    // A null value is stored as an empty one; the name is still there.
    EXPECT_TRUE(archive.Has(Text("null")));
    EXPECT_EQ(archive.GetValueText(Text("null")), "");
}

TEST(TextsArchive, ValuesRoundTripWhateverTheyHold)
{
    const char* values[] = {
        "", " v ", "a<b", "</data></item></archive>", "R&D &amp; &lt;", "\r\nline\r\n", "\xE9t\xE9", "<name>x</name>"};
    TextsArchive archive;
    for (const char* value : values)
        archive.SetValueText(Text(std::string("key ") + value), Text(value));
    // The values are part of the names too, so the names need the same escaping.
    const TextsArchive back = FromXml(archive.GetAsXml());
    EXPECT_EQ(back.GetAsXml(), archive.GetAsXml());
    for (const char* value : values)
    {
        SCOPED_TRACE(value);
        // Compared with the original values as well, since a loss in writing would leave the two
        // XML texts above equal.
        EXPECT_EQ(back.GetValueText(Text(std::string("key ") + value)), value);
    }
    EXPECT_FALSE(back.Has(Text("stale")));
}

TEST(TextsArchive, ReadsWhatItFindsAndIgnoresTheRest)
{
    struct Case
    {
        const char* xml;
        const char* expected; // the archive written back
    } cases[] = {
        {"no archive here", "<archive>\r\n</archive>\r\n"},
        {"<archive><item><name>k</name><data> v </data></item></archive>",
         "<archive>\r\n<item>\r\n<name>k</name>\r\n<data> v </data>\r\n</item>\r\n</archive>\r\n"},
        {"<archive><junk/>text<item><data>only</data></item><item><name>n</name></item></archive>",
         "<archive>\r\n<item>\r\n<name></name>\r\n<data>only</data>\r\n</item>\r\n"
         "<item>\r\n<name>n</name>\r\n<data></data>\r\n</item>\r\n</archive>\r\n"},
        {"<archive><item><name>d</name><data>1</data></item><item><name>d</name><data>2</data></item></archive>",
         "<archive>\r\n<item>\r\n<name>d</name>\r\n<data>1</data>\r\n</item>\r\n"
         "<item>\r\n<name>d</name>\r\n<data>2</data>\r\n</item>\r\n</archive>\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(FromXml(Text(c.xml)).GetAsXml(), c.expected);
    }
    // Both items named "d" stay in the archive, and a lookup gives the first. The index relies on
    // this case being the fourth in the table.
    EXPECT_EQ(FromXml(Text(cases[3].xml)).GetValueText(Text("d")), "1");
}

TEST(TextsArchive, DumpListsEveryPair)
{
    TextsArchive::TextArchiveList list;
    list.Set(Text("a"), Text("1"));
    list.Set(Text("b"), Text("2"));
    testing::internal::CaptureStdout();
    list.Dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TextArchiveDump....\na >> 1\nb >> 2\n....end\n");
}
