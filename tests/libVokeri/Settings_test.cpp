/*
 * Checks how settings are kept, by writing through one Settings object and reading the file or a
 * second object afterwards. Constructing a Settings loads the preferences file, and SetValue saves
 * it at once, so most tests are a sequence of objects on the same path inside a temporary folder.
 * The path, user and password overrides are global pointers taken up by the next object
 * constructed, which is why they are cleared around every test of the fixture. A secret store kept
 * in memory takes the place of the system one where passwords are to stay out of the file. The
 * flags that set the overrides are tested on their own.
 */
#include "Settings.h"

#include "CommandLineOverrides.h"
#include "PasswordScramble.h"
#include "SecretStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Vokeri::Settings;
using Vokeri::Text;
namespace PrivateNames = Vokeri::PrivateNames;
namespace PublicNames = Vokeri::PublicNames;

namespace
{
// A Secret Service stand-in that keeps secrets in memory.
class FakeSecretStore : public SecretStore
{
public:
    // A test clears the flag behind this in mid-run to imitate a service that goes away.
    bool Available() override { return answers; }
    bool Store(const std::string& key, const std::string& secret) override
    {
        if (!answers)
            return false;
        secrets[key] = secret;
        return true;
    }
    // Leaves the caller's string untouched when the store does not answer or has no such key.
    bool Lookup(const std::string& key, std::string& secret) override
    {
        const auto found = secrets.find(key);
        if (!answers || found == secrets.end())
            return false;
        secret = found->second;
        return true;
    }

    // While false, storing and looking up fail but the secrets already held remain, so a later
    // empty password comes from the missing answer and not from lost data.
    bool answers = true;
    std::map<std::string, std::string> secrets;
};

// Has none of the line breaks a save puts between elements, and a blank on each side of the value
// that loading must not trim.
const char* const kOneLine = "<settings><archive><item><name>k</name><data> v </data></item></archive></settings>";

class SettingsTest : public testing::Test
{
protected:
    SettingsTest() : folder(true)
    {
        // Set before any Settings is constructed, so that the tests do not depend on the keyring
        // of the machine they run on. Tests that want a store pass their own.
        setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
        ClearOverrides();
    }
    ~SettingsTest() override
    {
        ClearOverrides();
        unsetenv("VOKERI_NO_SECRET_SERVICE");
    }

    // The overrides are plain pointers, in some tests into strings local to the test. Clearing
    // them at the end keeps the next test from reading a string that is gone.
    static void ClearOverrides()
    {
        gpAlternatePreferencesPath = nullptr;
        gpAlternateUsername = nullptr;
        gpAlternatePassword = nullptr;
    }

    // Spelled out here and not asked from Settings, so that a change of the default location makes
    // the tests fail.
    std::string DefaultPath() const { return folder / "config/com.nuvabel.vokeri2.preferences"; }
    std::string File() const { return TempFolder::ReadFile(DefaultPath()); }
    bool FileExists() const { return std::filesystem::exists(DefaultPath()); }

    TempFolder folder;
};
}

TEST_F(SettingsTest, WithoutAFileTheAccountReadsEmptyAndNothingIsWritten)
{
    Settings settings;
    EXPECT_EQ(settings.GetUsername(), "");
    EXPECT_EQ(settings.GetPassword(), "");
    EXPECT_EQ(settings.GetValue(PrivateNames::cpGuestPassword), Settings::kDefaultGuestPassword);
    EXPECT_EQ(settings.GetValue("absent"), "");
    EXPECT_EQ(settings.GetValueFloat("absent"), 0.0f);
    // A default changes the values in memory only; the file appears with the first SetValue below.
    settings.SetDefaultValue(PublicNames::cpCBSounds, "1");
    EXPECT_FALSE(FileExists());

    settings.SetValue(PublicNames::cpPlayThru, "0");
    ASSERT_TRUE(FileExists());
    struct stat info;
    ASSERT_EQ(stat(DefaultPath().c_str(), &info), 0);
    // The mask removes the file type bits from the mode, leaving the permissions: the owner may
    // read and write, nobody else may do anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, TheFileListsKeysInTheirOrder)
{
    {
        Settings settings;
        settings.SetDefaultValue("z.default", "d");
        settings.SetValue("b.key", "1");
        settings.SetValue("a.key", Text("2"));
        // Setting a key again changes its value but not its place, so b.key stays ahead of a.key
        // and ends as 3. The default that follows does not replace a value already set.
        settings.SetValue("b.key", "3");
        settings.SetDefaultValue("b.key", "ignored");
        settings.SetValueFloat(PrivateNames::cpVolumeIn, 0.4f);
    }
    // The three account keys come first although the test never set them, then the others in the
    // order they were first set. Defaults are written along with the rest, and 0.4 is stored with
    // four decimals as 0.4000.
    EXPECT_EQ(File(), "<settings>\r\n<archive>\r\n"
                      "<item>\r\n<name>private.username</name>\r\n<data></data>\r\n</item>\r\n"
                      "<item>\r\n<name>private.password</name>\r\n<data></data>\r\n</item>\r\n"
                      "<item>\r\n<name>private.guestpassword</name>\r\n<data>vokeri-guest</data>\r\n</item>\r\n"
                      "<item>\r\n<name>z.default</name>\r\n<data>d</data>\r\n</item>\r\n"
                      "<item>\r\n<name>b.key</name>\r\n<data>3</data>\r\n</item>\r\n"
                      "<item>\r\n<name>a.key</name>\r\n<data>2</data>\r\n</item>\r\n"
                      "<item>\r\n<name>private.volumein</name>\r\n<data>0.4000</data>\r\n</item>\r\n"
                      "</archive>\r\n</settings>\r\n");
    Settings again;
    EXPECT_EQ(again.GetValue("b.key"), "3");
    EXPECT_FLOAT_EQ(again.GetValueFloat(PrivateNames::cpVolumeIn), 0.4f);
}

TEST_F(SettingsTest, LoadingKeepsBlanksAndTakesTheFilesKeys)
{
    ASSERT_FALSE(Text().SetToPreferencesPath().IsEmpty()); // makes the folder
    TempFolder::WriteFile(DefaultPath(), kOneLine);
    Settings settings;
    EXPECT_EQ(settings.GetValue("k"), " v ");
    // The file does not mention the guest password, so its default must survive a load.
    EXPECT_EQ(settings.GetValue(PrivateNames::cpGuestPassword), Settings::kDefaultGuestPassword);

    settings.SetValue("x", "1"); // replaced by what the next load finds
    // A well-formed file without the expected elements leaves none of the earlier values: both x
    // and k are gone after the load.
    TempFolder::WriteFile(DefaultPath(), "<other/>");
    settings.Load();
    EXPECT_EQ(settings.GetValue("x"), "");
    EXPECT_EQ(settings.GetValue("k"), "");
}

// A file cut short is kept beside the new one under a name that says so, never
// written over; an older damaged copy stays too.
TEST_F(SettingsTest, ADamagedFileIsSetAsideAndSaid)
{
    {
        Settings settings;
        settings.SetUsername("ann");
        settings.SetValue(PublicNames::cpIsRegisteredLogin, "1");
    }
    const std::string whole = File();
    // Cutting at half the length loses the closing tags, as a write broken off in the middle
    // would.
    const std::string half = whole.substr(0, whole.size() / 2);
    // The second round finds the name .damaged taken by the first, so its copy must go to
    // .damaged.1.
    for (const std::string aside : {".damaged", ".damaged.1"})
    {
        SCOPED_TRACE(aside);
        TempFolder::WriteFile(DefaultPath(), half);
        // The capture has to begin before the construction, because it is the constructor that
        // loads the file and prints the report.
        testing::internal::CaptureStderr();
        Settings settings;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.GetUsername(), "");
        EXPECT_NE(said.find("is damaged: set aside as '" + DefaultPath() + aside + "'"), std::string::npos) << said;
        settings.SetValue(PublicNames::cpPlayThru, "0");
        EXPECT_EQ(TempFolder::ReadFile(DefaultPath() + aside), half);
        EXPECT_NE(File(), half);
    }
    // Looked at again after both rounds: the second damaged file did not overwrite the first copy.
    EXPECT_EQ(TempFolder::ReadFile(DefaultPath() + ".damaged"), half);
}

// The start removes what a save killed halfway left in the preferences folder.
TEST_F(SettingsTest, LoadingRemovesTheLeftoversOfKilledSaves)
{
    ASSERT_FALSE(Text().SetToPreferencesPath().IsEmpty()); // makes the folder
    // A child that exits at once supplies a process id whose owner has ended, which the name of
    // the leftover carries. It leaves through _exit so that it does not run the exit handlers or
    // flush the output buffers copied from the test program.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    // Until it is waited for, an ended child still occupies its process id and could pass for a
    // running one.
    waitpid(ended, nullptr, 0);
    const std::string leftover = DefaultPath() + ".vokeri-save-" + std::to_string(ended) + "-Ab3dEf";
    TempFolder::WriteFile(leftover, "<settings>");
    Settings settings;
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(SettingsTest, MarkupInValuesDoesNotCorruptTheFile)
{
    // Each text serves as key and as value, so both elements are tried. Written raw, the first
    // would add an item named evil, and the last would come back as a bare ampersand.
    const char* values[] = {"</data></item><item><name>evil</name><data>1", "a<b & c>d", "&amp;"};
    {
        Settings settings;
        for (const char* value : values)
            settings.SetValue(value, value);
    }
    Settings again;
    for (const char* value : values)
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(again.GetValue(value), value);
    }
    EXPECT_EQ(again.GetValue("evil"), "");
}

TEST_F(SettingsTest, ThePreferencesPathOverride)
{
    // A full path is used as it stands, while a bare word is appended to the default path, so X
    // gives the default name with an X at its end. The empty string in the first case means that
    // no override is set.
    struct Case
    {
        std::string override;
        std::string expected;
    } cases[] = {
        {"", DefaultPath()},
        {folder / "p.xml", folder / "p.xml"},
        {"X", DefaultPath() + "X"},
        {".test", DefaultPath() + ".test"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.override);
        gpAlternatePreferencesPath = c.override.empty() ? nullptr : c.override.c_str();
        Settings settings;
        Text path;
        settings.BuildPrefsPath(path);
        EXPECT_EQ(path, c.expected);
        settings.SetValue("written", "1");
        EXPECT_TRUE(std::filesystem::exists(c.expected));
    }
}

TEST_F(SettingsTest, UserOverrideAloneWritesNothing)
{
    gpAlternateUsername = "ann";
    Settings settings;
    EXPECT_EQ(settings.GetUsername(), "ann");
    // Overriding the user also makes the login count as a registered one, in memory only.
    EXPECT_EQ(settings.GetValue(PublicNames::cpIsRegisteredLogin).ToLong(), 1);
    EXPECT_FALSE(FileExists());
}

TEST_F(SettingsTest, UserAndPasswordOverridesWriteBothThePasswordScrambled)
{
    gpAlternateUsername = "ann";
    gpAlternatePassword = "s3cret pass";
    {
        Settings settings;
        EXPECT_EQ(settings.GetPassword(), "s3cret pass");
    }
    // With the overrides still set, the later object would take the account from them and prove
    // nothing about the file.
    ClearOverrides();
    const std::string file = File();
    EXPECT_NE(file.find("<data>ann</data>"), std::string::npos);
    EXPECT_EQ(file.find("s3cret"), std::string::npos);
    Settings later;
    EXPECT_EQ(later.GetUsername(), "ann");
    EXPECT_EQ(later.GetPassword(), "s3cret pass");
}

TEST_F(SettingsTest, PasswordsComeBackByteForByteAndNeverInClear)
{
    // Covers the empty password, markup characters, bytes outside ASCII and a long one. The
    // explicit length makes the fifth exactly four bytes.
    const std::string passwords[] = {
        "", "a", "pass word", "<&>\"'", std::string("\xFF\x01\x80z", 4), std::string(300, 'q')};
    for (const std::string& password : passwords)
    {
        SCOPED_TRACE(password);
        Settings settings;
        settings.SetPassword(Text(password));
        EXPECT_EQ(settings.GetPassword(), password);
        const Text stored = settings.GetValue(PrivateNames::cpPassword);
        // Two characters are stored for each byte, so 300 bytes become 600 and an empty password
        // stays empty.
        EXPECT_EQ(stored.size(), 2 * password.size());
        Text allowed(stored);
        // Filtering by the allowed characters must change nothing, which shows that the stored
        // form consists of digits and capital letters alone.
        EXPECT_EQ(allowed.Filter("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), stored);
        // Shorter passwords cannot be searched for: the letter a occurs in the word data of the
        // file itself, and an empty string is found anywhere.
        if (password.size() > 2)
        {
            EXPECT_EQ(File().find(password), std::string::npos);
        }
        EXPECT_EQ(Settings().GetPassword(), password);
    }
}

TEST_F(SettingsTest, AnUnusableStoredPasswordReadsEmpty)
{
    // The first has an odd length, which two characters per byte cannot give. The other two have
    // an even length and must still be refused.
    const char* stored[] = {"ABC", "zz", "0G"};
    for (const char* value : stored)
    {
        SCOPED_TRACE(value);
        Settings settings;
        // Written as a plain value, past SetPassword, so that the text reaches the reading side
        // unscrambled.
        settings.SetValue(PrivateNames::cpPassword, value);
        EXPECT_EQ(settings.GetPassword(), "");
    }
    // The counterpart: a properly scrambled password does come back, so the empty results above
    // are due to the bad input.
    EXPECT_EQ(Vokeri::PasswordUnscramble(Vokeri::PasswordScramble(Text("x"))), "x");
}

TEST_F(SettingsTest, ASecretServiceKeepsThePasswordOutOfTheFile)
{
    FakeSecretStore secrets;
    {
        Settings settings(secrets);
        settings.SetUsername(Text("ann"));
        settings.SetPassword(Text("in the keyring"));
        EXPECT_EQ(settings.GetPassword(), "in the keyring");
        EXPECT_EQ(settings.GetValue(PrivateNames::cpPassword), "");
    }
    EXPECT_NE(File().find("<name>private.password</name>\r\n<data></data>"), std::string::npos);
    EXPECT_EQ(File().find("keyring"), std::string::npos);
    // The secret is filed under the path of the preferences file.
    EXPECT_EQ(secrets.secrets[DefaultPath()], "in the keyring");
    EXPECT_EQ(Settings(secrets).GetPassword(), "in the keyring");

    // A store that stops answering: the scrambled form in the file takes over.
    secrets.answers = false;
    Settings fallback(secrets);
    // Empty although the store still holds the secret: it does not answer, and the file was saved
    // with an empty password.
    EXPECT_EQ(fallback.GetPassword(), "");
    fallback.SetPassword(Text("scrambled now"));
    EXPECT_FALSE(fallback.GetValue(PrivateNames::cpPassword).IsEmpty());
    EXPECT_EQ(Settings(secrets).GetPassword(), "scrambled now");
}

// The user is told of a failed save once a run (the main window shows it).
TEST_F(SettingsTest, AFileThatCannotBeWrittenKeepsTheValuesInMemory)
{
    // A plain file stands where a folder is needed, so nothing can be created below it whatever
    // the rights of the user running the test.
    const std::string blocked = folder / "blocked";
    TempFolder::WriteFile(blocked, "a file, not a folder");
    const std::string path = blocked + "/prefs";
    gpAlternatePreferencesPath = path.c_str();
    Settings settings;
    testing::internal::CaptureStdout();
    settings.SetValue("k", "v");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " error saving file\n");
    EXPECT_EQ(settings.GetValue("k"), "v");
    Text trouble;
    ASSERT_TRUE(settings.TakeTrouble(trouble));
    EXPECT_NE(trouble.find("cannot save its settings in " + path), std::string::npos) << trouble.c_str();
    // Only keeps the message of the second failed save out of the test output.
    testing::internal::CaptureStdout();
    settings.SetValue("k", "w");
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(settings.TakeTrouble(trouble)) << "told once a run";
}

TEST(CommandLineOverrides, SetsTheThreeVariablesFromTheirFlags)
{
    // The flags are expected to behave so: one without a value at the end sets nothing, unknown
    // words are passed over, the first argument is the program name even if it looks like a flag,
    // and the word after a flag is its value even if it looks like one, so -pass -user gives the
    // password "-user".
    struct Case
    {
        std::vector<std::string> arguments;
        const char* path;
        const char* user;
        const char* pass;
    } cases[] = {
        {{"vokeri", "-prefspath", "/tmp/p.xml", "-user", "ann", "-pass", "pw"}, "/tmp/p.xml", "ann", "pw"},
        {{"vokeri", "-user"}, nullptr, nullptr, nullptr},
        {{"vokeri", "-psn_0_1", "-user", "bob", "other"}, nullptr, "bob", nullptr},
        {{"-user", "self"}, nullptr, nullptr, nullptr},
        {{"vokeri", "-pass", "-user"}, nullptr, nullptr, "-user"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.size());
        gpAlternatePreferencesPath = gpAlternateUsername = gpAlternatePassword = nullptr;
        std::vector<std::string> copies = c.arguments;
        std::vector<char*> argv;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        Vokeri::CommandLineOverrides::Process(static_cast<int>(argv.size()), argv.data());
        // Overwrites the arguments after processing. A variable that still pointed into them would
        // now read differently, so the comparison passes only if the values were copied.
        copies.assign(copies.size(), std::string("overwritten"));
        // Compares by content, since the addresses differ. A null expectation demands a null
        // pointer, and a null result against an expected text counts as a mismatch and is not
        // read.
        auto same = [](const char* actual, const char* expected) {
            return expected ? actual && std::string(actual) == expected : actual == nullptr;
        };
        EXPECT_TRUE(same(gpAlternatePreferencesPath, c.path));
        EXPECT_TRUE(same(gpAlternateUsername, c.user));
        EXPECT_TRUE(same(gpAlternatePassword, c.pass));
    }
    gpAlternatePreferencesPath = gpAlternateUsername = gpAlternatePassword = nullptr;
}

// A folder where the file should be is set aside like a damaged file; one that cannot
// be set aside leaves the settings unkept, and the user gets that said once a run.
TEST_F(SettingsTest, AFolderWhereTheFileShouldBeIsSetAsideOrToldOnce)
{
    std::filesystem::create_directories(DefaultPath());
    {
        testing::internal::CaptureStderr();
        Settings settings;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("set aside as '" + DefaultPath() + ".damaged'"), std::string::npos) << said;
        settings.SetValue(PublicNames::cpPlayThru, "0");
        EXPECT_NE(File().find(PublicNames::cpPlayThru), std::string::npos);
        Text trouble;
        // Setting the folder aside worked and the save went through, so there is nothing to tell
        // the user.
        EXPECT_FALSE(settings.TakeTrouble(trouble)) << trouble.c_str();
    }

    // Every name it could be set aside as is taken.
    std::filesystem::remove(DefaultPath());
    std::filesystem::create_directories(DefaultPath());
    // Takes the numbers 1 to 99. The plain .damaged name is already in use from the first half of
    // the test, so no name is left to set the folder aside as.
    for (int copy = 1; copy < 100; ++copy)
        std::filesystem::create_directories(DefaultPath() + ".damaged." + std::to_string(copy));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Settings settings;
    settings.SetValue("k", "v");
    settings.SetValue("k", "w");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // Both saves failed, yet the latest value is kept in memory, and the two failures lead to a
    // single message.
    EXPECT_EQ(settings.GetValue("k"), "w");
    Text trouble;
    ASSERT_TRUE(settings.TakeTrouble(trouble));
    EXPECT_NE(trouble.find("settings will not be kept"), std::string::npos) << trouble.c_str();
    EXPECT_FALSE(settings.TakeTrouble(trouble)) << "said once a run";
}
