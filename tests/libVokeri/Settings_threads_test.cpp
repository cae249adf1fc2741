/*
 * Shares one Settings object between two threads: the main one keeps rewriting the user name and
 * password while a second reads both back and checks each result against the values written. A
 * fresh Settings object then reads the stored name.
 */
#include "Settings.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

using Vokeri::Settings;
using Vokeri::Text;

// The UI thread writes while the engine thread reads the account: every read sees
// a whole value, one of those written.
TEST(SettingsThreads, ReadsDuringWritesSeeWholeValues)
{
    TempFolder folder(true);
    setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
    Settings settings;
    const Text names[] = {Text("first-user-name"), Text("second")};
    // Set before the thread starts, because the reader accepts no empty name, while an empty
    // password passes.
    settings.SetUsername(names[0]);

    std::thread engine([&] {
        for (int i = 0; i < 300; ++i)
        {
            const Text name = settings.GetUsername();
            EXPECT_TRUE(name == names[0] || name == names[1]) << name;
            const Text password = settings.GetPassword();
            EXPECT_TRUE(password.IsEmpty() || password == "pw" || password == "longer password") << password;
        }
    });
    for (int i = 0; i < 100; ++i)
    {
        settings.SetUsername(names[i % 2]);
        settings.SetPassword(Text(i % 2 ? "pw" : "longer password"));
        settings.SetDefaultValue("key", "value");
    }
    engine.join();
    unsetenv("VOKERI_NO_SECRET_SERVICE");
    // The last round is i = 99, and 99 % 2 picks names[1].
    EXPECT_EQ(Settings().GetUsername(), names[1]);
}
