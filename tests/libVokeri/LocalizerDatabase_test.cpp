/*
 * Checks how a phrase is turned into a lookup id, how entities in a text are decoded, and how a
 * language file is loaded and searched. The id and entity tests call static functions on plain
 * texts. The loading tests parse kDatabase into a fresh LocalizerDatabase, after choosing the
 * language where one matters, and read the result back by id through Lookup.
 */
#include "LocalizerDatabase.h"

#include <gtest/gtest.h>

using Vokeri::LocalizerDatabase;
using Vokeri::Text;

// An id is an asterisk, up to 20 readable bytes in upper case, an underscore and four hex digits.
// "Group A" gives GROUP_A, so a space turns into an underscore. The underscore before the digits
// is left out when the readable part already ends in one, as "END_" and the 20-byte cut
// "PUSH_TO_TALK_BUTTON_" do.
TEST(LocalizerDatabase, EncodeLookupBuildsReadablePartAndSum)
{
    struct Case
    {
        const char* phrase;
        const char* id;
    } cases[] = {
        {"Friends", "*FRIENDS_31EB"},
        {"Group A", "*GROUP_A_2FAF"},
        {"All", "*ALL_2A5E"},
        {"", "*_291A"},
        {"a_b", "*AB_2A3D"},                                              // underscore adds nothing
        {"End ", "*END_2AB0"},                                            // no doubled underscore
        {"Push to talk button pressed now", "*PUSH_TO_TALK_BUTTON_DC03"}, // 20 readable bytes
        {"Caff\xC3\xA8", "*CAFF_28CD"},                                   // bytes >= 0x80 count negative
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.phrase);
        Text phrase(c.phrase);
        // The old content shows that the id is replaced, not appended to.
        Text id("stale");
        LocalizerDatabase::EncodeLookup(phrase, id);
        EXPECT_EQ(std::string(c.id), id);
    }
}

TEST(LocalizerDatabase, EncodeLookupSumCoversBytesPastTheReadablePart)
{
    Text a("abcdefghijklmnopqrstuvwxyz");
    Text b("abcdefghijklmnopqrstuvwxyZ");
    Text idA, idB;
    LocalizerDatabase::EncodeLookup(a, idA);
    LocalizerDatabase::EncodeLookup(b, idB);
    // These 21 bytes are the asterisk and the letters A to T. The phrases differ only in the case
    // of their 26th letter, so the sum has to cover the bytes as given, before any change to upper
    // case.
    EXPECT_EQ(idA.substr(0, 21), idB.substr(0, 21));
    EXPECT_NE(idA, idB);
}

TEST(LocalizerDatabase, TranslateAmpersandsDecodesAposAndQuotOnly)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"it&apos;s", "it's"},
        {"&quot;hi&quot;", "\"hi\""},
        {"a &amp; b", "a &amp; b"},
        {"ends &quot", "ends \""}, // no semicolon: the name runs to the end
        {"&apos<b", "'b"},         // '<' ends the name and is dropped with it
        {"x&lt;y", "x&lt;y"},
        {"&", "&"},
        {"&&apos;", "&&apos;"}, // the first name is "&apos", not decoded
        {"R&D;", "R&D;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        Text text(c.in);
        LocalizerDatabase::TranslateAmpersands(text);
        EXPECT_EQ(std::string(c.out), text);
    }
}

namespace
{
const char* const kDatabase = "<?xml version=\"1.0\"?>\r\n"
                              "<language>\r\n"
                              "<item><lookup_id> *FRIENDS_31EB </lookup_id><en>Friends</en><it>Amici</it></item>\r\n"
                              "<item><lookup_id>*ALL_2A5E</lookup_id><en>All</en></item>\r\n"
                              "<item><lookup_id>*QUOTE</lookup_id><en>it&apos;s &amp; &lt;b&gt;</en></item>\r\n"
                              "<item><lookup_id>*ALL_2A5E</lookup_id><en>Second</en><it>Secondo</it></item>\r\n"
                              "<item><lookup_id>*NONE</lookup_id><fr>Rien</fr></item>\r\n"
                              "<other><lookup_id>*OTHER</lookup_id><en>x</en></other>\r\n"
                              "</language>\r\n";

Text Lookup(LocalizerDatabase& database, const char* id)
{
    Text key(id);
    Text translation("unset");
    // A marker for a missing id keeps it apart from an id that is present with an empty
    // translation.
    if (!database.Find(key, translation))
        return Text("<absent>");
    return translation;
}
} // namespace

TEST(LocalizerDatabase, LoadPicksTheSelectedLanguageWithEnglishFallback)
{
    struct Case
    {
        const char* language;
        const char* id;
        const char* translation;
    } cases[] = {
        {"it", "*FRIENDS_31EB", "Amici"},
        {"it", "*ALL_2A5E", "All"}, // first item wins, falls back to English
        {"fr", "*FRIENDS_31EB", "Friends"},
        {"", "*FRIENDS_31EB", "Friends"}, // no language selected: English
        {"it", "*QUOTE", "it's &amp; &lt;b&gt;"},
        {"it", "*NONE", ""},          // neither language: an empty translation
        {"it", "*OTHER", "<absent>"}, // not an item
        {"it", "*MISSING", "<absent>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.language) + " " + c.id);
        LocalizerDatabase database;
        database.SetLanguage(Text(c.language));
        Text text(kDatabase);
        database.Load(text);
        EXPECT_EQ(std::string(c.translation), Lookup(database, c.id));
    }
}

TEST(LocalizerDatabase, LoadReplacesTheTableAndRejectsTextsWithoutLanguage)
{
    LocalizerDatabase database;
    Text text(kDatabase);
    database.Load(text);
    // The second *ALL_2A5E item is counted too, although a search finds the first; the element
    // named other is not.
    EXPECT_EQ(5u, database.Count());
    Text other("<items><item><lookup_id>*X</lookup_id><en>x</en></item></items>");
    database.Load(other);
    // Without a language element nothing is loaded, and the five earlier entries are gone as well.
    EXPECT_EQ(0u, database.Count());
    EXPECT_EQ("<absent>", Lookup(database, "*FRIENDS_31EB"));
}
