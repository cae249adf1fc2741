/*
 * Checks the identity string that joins application name, version, device, engine and platform
 * with colons, and the language taken from the environment. The identity belongs to each object:
 * it starts with placeholder texts, and the setters replace single parts. The language comes from
 * a static call that reads process-wide variables, so its test sets them for each case and a guard
 * object puts the old values back at the end.
 */
#include "Versions.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/utsname.h>

TEST(Versions, NewObjectIdentifiesAnUnsetClient)
{
    const Vokeri::Versions versions;
    utsname system;
    ASSERT_EQ(uname(&system), 0);
    // The machine name depends on where the test runs, so the expected platform is built from
    // uname instead of being fixed.
    const std::string platform = std::string("OSX-") + system.machine;

    EXPECT_EQ(versions.EngineVersion(), "3.0.2.0-100623-111458-");
    EXPECT_EQ(versions.Plaform(), platform);
    // The engine version itself ends in a dash, hence the "-:" before the platform.
    EXPECT_EQ(versions.AllTogether(), "none:0.0.0.0:noidentifier:3.0.2.0-100623-111458-:" + platform);
}

TEST(Versions, SettersReplaceTheirTextInTheJoinedIdentity)
{
    Vokeri::Versions versions;
    Vokeri::Text version("2.1.0");
    versions.SetApplicationVersion(version);
    versions.SetApplicationName("VokeriClient");
    versions.SetDeviceIdentifier("ab12");
    version.Set("changed later"); // the object keeps its own copy

    EXPECT_EQ(versions.ApplicationVersion(), "2.1.0");
    EXPECT_EQ(versions.ApplicationName(), "VokeriClient");
    EXPECT_EQ(versions.DeviceIdentifier(), "ab12");
    EXPECT_EQ(versions.AllTogether(), "VokeriClient:2.1.0:ab12:3.0.2.0-100623-111458-:" + versions.Plaform());
}

namespace
{
// Sets the four locale variables for one case and restores them afterwards.
class LocaleEnvironment
{
public:
    LocaleEnvironment()
    {
        for (int i = 0; i < kCount; ++i)
        {
            // The value is copied at once, since the pointer from getenv may stop being valid when
            // the variable is changed.
            const char* value = std::getenv(kNames[i]);
            saved[i] = value ? value : "";
            // Remembers whether the variable existed, because an unset one and an empty one must
            // be restored differently.
            had[i] = value != nullptr;
        }
    }
    // Runs however the test is left, so later tests in the same process see the original
    // environment.
    ~LocaleEnvironment()
    {
        for (int i = 0; i < kCount; ++i)
            Set(kNames[i], had[i] ? saved[i].c_str() : nullptr);
    }
    // Null removes the variable; an empty string sets it to nothing. The table below needs both.
    static void Set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static constexpr int kCount = 4;
    static constexpr const char* kNames[kCount] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::string saved[kCount];
    bool had[kCount];
};
// Before C++17 a static array indexed at run time needs this definition outside the class; from
// C++17 on it is a permitted repetition.
constexpr const char* LocaleEnvironment::kNames[];
}

// The first variable that is neither unset nor empty decides, in the order LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG. LANGUAGE may hold a list, whose empty entries are skipped: "::en:fr" gives
// "en". The encoding or modifier is cut off and the underscore becomes a hyphen, so "de_CH.UTF-8"
// gives "de-CH". The neutral locales C and POSIX give an empty text.
TEST(Versions, LocaleGetLanguageTakesTheFirstPreferredLanguage)
{
    struct Case
    {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, nullptr, "C", ""},
        {nullptr, nullptr, nullptr, "POSIX", ""},
        {nullptr, nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, nullptr, nullptr, "de_CH.UTF-8", "de-CH"},
        {nullptr, nullptr, "fr_FR@euro", "de_CH.UTF-8", "fr-FR"},
        {nullptr, "it_IT.UTF-8", "fr_FR", "de_CH", "it-IT"},
        {"pt_BR:en", "it_IT.UTF-8", nullptr, nullptr, "pt-BR"},
        {"", nullptr, nullptr, "es", "es"},
        {"::en:fr", nullptr, nullptr, "es", "en"},
    };
    LocaleEnvironment restore;
    for (const Case& c : cases)
    {
        // Null is replaced by a word first, as adding a null pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "(unset)") +
                     " LANG=" + (c.lang ? c.lang : "(unset)"));
        // All four are set or removed for each row, so nothing from the row before or from the
        // user's session can decide the result.
        LocaleEnvironment::Set("LANGUAGE", c.language);
        LocaleEnvironment::Set("LC_ALL", c.all);
        LocaleEnvironment::Set("LC_MESSAGES", c.messages);
        LocaleEnvironment::Set("LANG", c.lang);
        EXPECT_EQ(Vokeri::Versions::LocaleGetLanguage(), c.expected);
    }
}
