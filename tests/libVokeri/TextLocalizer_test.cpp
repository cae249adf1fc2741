/*
 * Loads a small phrase table into a TextLocalizer and checks what becomes of texts whose phrases
 * stand between ']' and '['. The fixture selects the language before it loads the table, since the
 * choice takes effect only at a load. A phrase that is found gives way to its text in that
 * language, or in English where that is lacking; one that is not found is shown as it stands and
 * joins a list of missing phrases. SaveMissingTranslate hands out that list and tells whether
 * anything new was added.
 */
#include "TextLocalizer.h"

#include <gtest/gtest.h>

using Vokeri::Text;
using Vokeri::TextLocalizer;

namespace
{
// Only World has an Italian text, so the other items fall back to English. The ids are in
// capitals, yet "world" and "World" both find *WORLD_2D41.
const char* const kDatabase = "<language>"
                              "<item><lookup_id>*WORLD_2D41</lookup_id><en>World</en><it>Mondo</it></item>"
                              "<item><lookup_id>*FRIENDS_31EB</lookup_id><en>Friends</en></item>"
                              "<item><lookup_id>*AC_297D</lookup_id><en>AC</en></item>"
                              "<item><lookup_id>*VERSIONTIMESTAMP</lookup_id><en>20240101</en></item>"
                              "<item><lookup_id>*_291A</lookup_id><en>EMPTY</en></item>"
                              "</language>";

class TextLocalizerTest : public ::testing::Test
{
protected:
    void Load(const char* language)
    {
        localizer.Select(Text(language));
        Text database(kDatabase);
        localizer.Load(database);
    }
    std::string Translate(const char* text)
    {
        // Filled beforehand, so a GetText that left its output untouched would fail where an empty
        // result is expected.
        std::string out = "stale";
        localizer.GetText(text, out);
        return out;
    }
    Text Missing()
    {
        Text list;
        localizer.SaveMissingTranslate(list);
        return list;
    }

    TextLocalizer localizer;
};
} // namespace

// Text at depth 1 is collected as the phrase; text at other depths is copied straight out. In
// "]a]b[c[" the a and c are at depth 1 and the b at depth 2, so b goes out first, and the phrase
// "ac", closed by the last '[', follows it as AC.
TEST_F(TextLocalizerTest, TranslatesEveryBracketedPhrase)
{
    Load("italiano");
    struct Case
    {
        const char* text;
        const char* out;
    } cases[] = {
        {"Hello ]world[!", "Hello Mondo!"},
        {"]Friends[ and ]world[", "Friends and Mondo"}, // English fallback, two phrases
        {"]a]b[c[", "bAC"},                             // inner pair only moves the depth
        {"]*VERSIONTIMESTAMP[", "20240101"},            // a phrase that is its own id
        {"[x]world[", "xworld"},                        // depth -1 then 0: nothing collected
        {"open ]world", "open "},                       // an unclosed phrase is dropped
        {"]world[[]world[", "Mondoworld"},              // stray '[' then ']' back to 0
        {"][", "EMPTY"},                                // the empty phrase has an id too
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::string(c.out), Translate(c.text));
    }
}

TEST_F(TextLocalizerTest, NullTextGivesEmptyOutput)
{
    Load("en");
    EXPECT_EQ("", Translate(nullptr));
}

TEST_F(TextLocalizerTest, TextWithoutBracketsIsUnchangedAndRecordsNothing)
{
    Load("en");
    EXPECT_EQ("No phrases here.", Translate("No phrases here."));
    Text list;
    EXPECT_FALSE(localizer.SaveMissingTranslate(list));
}

TEST_F(TextLocalizerTest, MissingPhraseIsShownAndListedOnce)
{
    Load("en");
    EXPECT_EQ("Hello there", Translate("]Hello there["));
    EXPECT_EQ("Hello there", Translate("]Hello there["));
    EXPECT_EQ("*NOPE", Translate("]*NOPE["));
    // Each line is the id, a tab, the phrase and CR LF. The phrase missed twice has one line, and
    // *NOPE, though it starts with a star, is listed under an id with a suffix like the others.
    EXPECT_EQ("*HELLO_THERE_3EA3\tHello there\r\n*NOPE_2C0A\t*NOPE\r\n", Missing());
    // Handing the list out clears the flag; nothing new was added since.
    Text again;
    EXPECT_FALSE(localizer.SaveMissingTranslate(again));
}

TEST_F(TextLocalizerTest, LoadedMissingListSuppressesKnownIds)
{
    Load("en");
    Text list("*HELLO_THERE_3EA3\tHello there\r\n");
    localizer.LoadMissingTranslate(list);
    Translate("]Hello there[");
    Text out;
    // The loaded line makes the id known, so this miss adds nothing to save. The loaded line still
    // comes out with the next new phrase below.
    EXPECT_FALSE(localizer.SaveMissingTranslate(out));
    Translate("]Other[");
    EXPECT_EQ("*HELLO_THERE_3EA3\tHello there\r\n*OTHER_2D55\tOther\r\n", Missing());
}

TEST_F(TextLocalizerTest, GetStrAndGetAllStrShareOneResult)
{
    Load("it");
    char world[] = "world";
    char marked[] = "x ]world[";
    // GetAllStr takes the whole text as one phrase without brackets, while GetStr below translates
    // only the bracketed part. This result is compared before the next call, which may overwrite
    // it.
    EXPECT_STREQ("Mondo", localizer.GetAllStr(world));
    const char* result = localizer.GetStr(marked);
    EXPECT_STREQ("x Mondo", result);
}

TEST_F(TextLocalizerTest, LanguageIsChosenAtLoadTime)
{
    Load("it");
    localizer.Select(Text("en"));
    // Still Italian: the table in use was read before the new choice.
    EXPECT_EQ("Mondo", Translate("]world["));
    Text database(kDatabase);
    localizer.Load(database);
    EXPECT_EQ("World", Translate("]world["));
}

TEST_F(TextLocalizerTest, KeysTheLoadedDatabaseLacksKeepTheShippedText)
{
    Load("en");
    Text shipped(kDatabase);
    localizer.LoadShipped(shipped);
    Text downloaded("<language><item><lookup_id>*WORLD_2D41</lookup_id><en>Earth</en></item>"
                    "<item><lookup_id>*USEREVENT_YOU</lookup_id><en>you</en></item></language>");
    localizer.Load(downloaded);
    // The downloaded table changes World and adds *USEREVENT_YOU; Friends and the time stamp are
    // not in it and come from what was loaded before.
    EXPECT_EQ(Translate("]World[ ]Friends[ ]*USEREVENT_YOU[ ]*VERSIONTIMESTAMP["), "Earth Friends you 20240101");
    EXPECT_EQ(Translate("]Nowhere["), "Nowhere");
    const std::string missing = Missing().c_str();
    EXPECT_NE(missing.find("\tNowhere\r\n"), std::string::npos) << "a key neither holds is listed";
    EXPECT_EQ(missing.find("Friends"), std::string::npos) << missing;
}
