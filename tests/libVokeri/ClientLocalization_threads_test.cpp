// The facade's language and text database: the set-up before the first log-in, and the
// database update that the first log-in of a run makes.
#include "FacadeSession.h"

#include "Checksum.h"
#include "Settings.h"

using namespace Vokeri;

namespace
{
// A database in the server's world: "Friends" is "Pals" there, stamp 5000.
const char* const kServerWorld =
    "account 1 alice wonderland alice@example.org\n"
    "account 2 bob builder bob@example.org\n"
    "account 3 carol singer carol@example.org\n"
    "channel 1000 0 0 Welcome\n"
    "database 5000,2 <language><item><lookup_id>*VERSIONTIMESTAMP</lookup_id><en>5000,2</en></item>"
    "<item><lookup_id>*FRIENDS_31EB</lookup_id><en>Pals</en><it>Compari</it></item></language>\n";

// What the desktop client hands over: stamp 5000 too, unless told otherwise.
std::string HandedOver(const std::string& stamp, const std::string& english, const std::string& italian)
{
    // The stamp travels inside the database as an item of its own. HandedOver("4999,9", "Friends",
    // "Amici") is thus older than the server's database with 5000,2. The texts go in unescaped, so
    // they must not contain markup characters.
    return "<language><item><lookup_id>*VERSIONTIMESTAMP</lookup_id><en>" + stamp +
           "</en></item><item><lookup_id>*FRIENDS_31EB</lookup_id><en>" + english + "</en><it>" + italian +
           "</it></item></language>";
}

// Only the world file is written in SetUp; no session starts there. Each test calls Start itself
// and hands it a function that prepares files, settings and the database, because the log-in is
// what compares the stamps and may fetch a newer database.
class ClientLocalization : public FacadeSession
{
protected:
    void SetUp() override
    {
        worldFile = seeds / "world.txt";
        TempFolder::WriteFile(worldFile, kServerWorld);
    }

    static std::string EngineFile(const char* name)
    {
        Text path;
        path.SetToDocumentsPath().Add("Vokeri/").Add(name);
        return path;
    }

    std::string Friends()
    {
        // The part between the brackets is looked up and the rest is copied, so the outcome shows
        // both language and database: "Friends!" or "Amici!" from the hand-over, "Pals!" from the
        // server.
        std::string text = "]Friends[!";
        std::string out;
        Client().Localize(text, out);
        return out;
    }

    bool FetchedDatabase() const
    {
        // Only the latest request to this script is looked at, so a later request to it for
        // something else would hide an earlier database fetch.
        return standIn->LastRequest("5/XML_Get.php").find("localizationDatabase") != std::string::npos;
    }

    TempFolder seeds;
    std::string worldFile;
};

TEST_F(ClientLocalization, LanguageAndDatabaseChoice)
{
    const struct
    {
        const char* name;
        const char* overrideFile; // null: none
        const char* prefersEnglish;
        const char* engineCopy; // null: none
        const char* expected;
    } cases[] = {
        {"override wins over the setting", "it\n", "1", nullptr, "Amici!"},
        {"english preferred", nullptr, "1", nullptr, "Friends!"},
        {"engine copy wins over the hand-over", nullptr, "1", "Buddies", "Buddies!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start("alice", "wonderland", worldFile, [&] {
            // The files and the setting must be in place before LocalizeSetup, which chooses
            // language and database from them. In the first case the file says "it" while the
            // setting prefers English, and "Amici!" shows that the file wins.
            if (c.overrideFile)
                TempFolder::WriteFile(EngineFile("VokeriOverrideLocale.txt"), c.overrideFile);
            // This copy has the same stamp as the hand-over, 5000,1, so the case covers a tie: the
            // engine's own file is taken and gives "Buddies!".
            if (c.engineCopy)
                TempFolder::WriteFile(EngineFile("VokeriLocalization.xml"), HandedOver("5000,1", c.engineCopy, "x"));
            Manager().GetSettings()->SetValue("public.prefersenglish", c.prefersEnglish);
            std::string database = HandedOver("5000,1", "Friends", "Amici");
            Client().LocalizeSetup(database);
        });
        EXPECT_EQ(Friends(), c.expected);
        EXPECT_FALSE(FetchedDatabase()) << "same stamp: nothing fetched";
        // Start runs once per case, so the session is ended by hand here. The second case also
        // relies on a clean start, because a left-over override file would still turn its text
        // into Italian. GoogleTest calls TearDown once more after the body, so it must stand a
        // repeated call.
        TearDown();
    }
}

TEST_F(ClientLocalization, NewerDatabaseIsTakenAtTheFirstLogIn)
{
    Start("alice", "wonderland", worldFile, [&] {
        // 4999 is below the server's 5000, so the log-in fetches the database.
        std::string database = HandedOver("4999,9", "Friends", "Amici");
        Client().LocalizeSetup(database);
    });
    EXPECT_NE(standIn->LastRequest("5/XML_Get.php").find("localizationDatabase"), std::string::npos);
    EXPECT_EQ(Friends(), "Pals!");
    // The Italian text is in the file although English is in use: the whole download is stored,
    // not just the language shown.
    EXPECT_NE(TempFolder::ReadFile(EngineFile("VokeriLocalization.xml")).find("Compari"), std::string::npos);
}

TEST_F(ClientLocalization, DamagedDownloadNeverReplacesTheDatabase)
{
    for (const char* mode : {"truncated", "garbage", "errorpage", "silent"})
    {
        SCOPED_TRACE(mode);
        Start("alice", "wonderland", worldFile, [&] {
            // The fault is set before the log-in makes its request. A failing ASSERT leaves only
            // this lambda, so Start would still carry on.
            ASSERT_TRUE(standIn->Misbehave("5/XML_Get.php", mode, false));
            std::string database = HandedOver("4999,9", "Friends", "Amici");
            Client().LocalizeSetup(database);
        });
        EXPECT_EQ(Friends(), "Friends!");
        // The hand-over is not written to the engine's file either, so an empty result means that
        // nothing from the damaged download was stored.
        EXPECT_EQ(TempFolder::ReadFile(EngineFile("VokeriLocalization.xml")), "");
        TearDown();
    }
}

// A download whose check matches but which holds no database is dropped too.
TEST_F(ClientLocalization, CheckedDownloadThatIsNoDatabaseIsDropped)
{
    // This replaces the world from SetUp and has to come before Start, which gets the file. 6000
    // is above the handed-over 5000, so the download does take place and its content is what gets
    // refused.
    TempFolder::WriteFile(worldFile, "account 1 alice wonderland\nchannel 1000 0 0 Welcome\n"
                                     "database 6000,1 not a database\n");
    Start("alice", "wonderland", worldFile, [&] {
        std::string database = HandedOver("5000,1", "Friends", "Amici");
        Client().LocalizeSetup(database);
    });
    EXPECT_TRUE(FetchedDatabase());
    EXPECT_EQ(Friends(), "Friends!");
    EXPECT_EQ(TempFolder::ReadFile(EngineFile("VokeriLocalization.xml")), "");
}

// Only the first items of the stamps count, and the database is compared once per run.
TEST_F(ClientLocalization, TheStampIsComparedOncePerRun)
{
    Start("alice", "wonderland", worldFile, [&] {
        // The second items differ, 7 here and 2 on the server, yet nothing is fetched because 5000
        // equals 5000.
        std::string database = HandedOver("5000,7", "Friends", "Amici");
        Client().LocalizeSetup(database);
    });
    EXPECT_FALSE(FetchedDatabase());
    Client().CheckUpdateLocalizationDatabase("4711");
    EXPECT_FALSE(FetchedDatabase()) << "checked once per run";
    EXPECT_EQ(Friends(), "Friends!");
}
}
