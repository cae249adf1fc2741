// The desktop program's start as a user meets it: installed and started from its desktop
// entry, and refusing to run half-built when a layout of its resources is damaged.
#include "ClientSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{
using namespace desktop;

std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.find_last_of('/'));
}

// A shell line that runs a command and prints its exit status after it.
std::vector<std::string> ShellReportingStatus(const std::string& command)
{
    return {"/bin/sh", "-c", command + "; echo \"exit status $?\""};
}

class ClientStartTest : public ClientSession
{
protected:
    // The built resources with one layout cut in half, named to the program by
    // VOKERI_RESOURCES.
    void UseResourcesWithLayoutCut(const std::string& layout)
    {
        const std::string copy = home / "Cut.frs";
        std::filesystem::copy(VOKERI_RESOURCES_BUILT, copy, std::filesystem::copy_options::recursive);
        const std::string path = copy + "/layouts/" + layout;
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        setenv("VOKERI_RESOURCES", copy.c_str(), 1);
    }
    void TearDown() override { unsetenv("VOKERI_RESOURCES"); }

    std::string ClientArguments(const std::string& user, const std::string& password)
    {
        return "-prefspath '" + WritePreferences(user) + "' -user " + user + " -pass " + password;
    }
};

TEST_F(ClientStartTest, TheInstalledProgramStartsByItsBareNameFromAnotherFolder)
{
    const std::string build = FolderOf(FolderOf(VOKERI_PROGRAM));
    const std::string prefix = home / "prefix";
    ASSERT_EQ(std::system(("cmake --install '" + build + "' --prefix '" + prefix + "' >/dev/null").c_str()), 0);

    // The desktop entry passes the validator without as much as a hint.
    const std::string entry = prefix + "/share/applications/vokeri.desktop";
    EXPECT_EQ(OutputOf("desktop-file-validate '" + entry + "' 2>&1; echo done"), "done\n");

    // As a desktop starts "Exec=vokeri": found through PATH, in the user's own folder.
    const std::string elsewhere = home / "elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    Program client({"/bin/sh", "-c",
                    "cd '" + elsewhere + "' && PATH='" + prefix + "/bin':\"$PATH\" exec vokeri " +
                        ClientArguments("bob", "builder")},
                   home / "installed.log");
    EXPECT_FALSE(MainWindow().empty()) << client.Output();
    EXPECT_TRUE(client.WaitForLine("Logged in")) << client.Output();
}
} // namespace

TEST_F(ClientStartTest, AMainWindowThatCannotBeBuiltIsAFailedStartNamingItsLayout)
{
    UseResourcesWithLayoutCut("mainpane.xml");
    Program client(ShellReportingStatus("'" + std::string(VOKERI_PROGRAM) + "' " + ClientArguments("bob", "builder")),
                   home / "cut.log");
    ASSERT_TRUE(client.WaitForLine("exit status")) << client.Output();
    EXPECT_TRUE(client.Printed("exit status 1")) << client.Output();
    EXPECT_TRUE(client.Printed("cannot build the main window: its layout mainpane.xml: ")) << client.Output();
    EXPECT_FALSE(client.Printed("Logged in")) << "nothing runs behind a failed start";
}

TEST_F(ClientStartTest, ASecondaryWindowWhoseLayoutIsRefusedSaysSoToTheUser)
{
    UseResourcesWithLayoutCut("abou.xml");
    auto client = StartClient("bob", "builder");
    const std::string main = MainWindow();
    ASSERT_FALSE(main.empty()) << client->Output();
    ASSERT_TRUE(ChooseMenuItem(main, "abou"));
    EXPECT_FALSE(WaitForWindow("^Vokeri$").empty()) << "the client's dialog tells the user\n" << client->Output();
    EXPECT_TRUE(client->Printed("cannot open the window 'abou': its layout abou.xml: ")) << client->Output();
    // The program goes on: the menu still works.
    ASSERT_TRUE(ChooseMenuItem(main, "tahi"));
    EXPECT_FALSE(WaitForWindow("^Talk history$").empty()) << client->Output();
}

TEST_F(ClientStartTest, SettingsThatCannotBeKeptAreToldInTheWindow)
{
    // A folder where the preferences file should be, with every name it could be set
    // aside as taken.
    const std::string preferences = home / "prefs-folder";
    std::filesystem::create_directories(preferences);
    std::filesystem::create_directories(preferences + ".damaged");
    for (int copy = 1; copy < 100; ++copy)
        std::filesystem::create_directories(preferences + ".damaged." + std::to_string(copy));
    Program client({VOKERI_PROGRAM, "-prefspath", preferences, "-user", "bob", "-pass", "builder"},
                   home / "prefs-folder.log");
    ASSERT_FALSE(MainWindow().empty()) << client.Output();
    EXPECT_FALSE(WaitForWindow("^Vokeri$").empty()) << "the dialog tells the user\n" << client.Output();
}
