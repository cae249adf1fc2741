// The harness's command line and its ways of ending, through the real program.
#include "ChildProcess.h"
#include "HarnessProcess.h"
#include "StandIn.h"
#include "TempFolder.h"
#include "WaveReader.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kChannel = 1234;

class HarnessCommandLineTest : public ::testing::Test
{
protected:
    // Alice of the harness's world, under a name of its own.
    HarnessProcess Harness(const std::string& name, int port, const std::vector<std::string>& options)
    {
        // The case's options go last in this list, so an option that lacks its value, such as a
        // lone "--seconds", has nothing after it here to take as one.
        std::vector<std::string> all = {"-user", "alice"};
        all.insert(all.end(), options.begin(), options.end());
        return HarnessProcess(VOKERI_HARNESS_PATH, folder.Path(), name, "wonderland", port, kChannel, all);
    }

    // Shared by the runs of one test, which are told apart by their names.
    TempFolder folder;
};

TEST_F(HarnessCommandLineTest, EachCommandLineEndsWithItsStatusAndMessage)
{
    // Never created, so opening it, or a file below it, fails with "No such file or directory".
    const std::string missingFolder = folder / "missing";
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        // In this table 2 goes with arguments refused as written, 1 with a file that cannot be
        // opened, and 0 with the runs that only print the identity.
        int status;
        // Searched for anywhere in the log, so a part of the line is enough.
        std::string message;
    };
    const Case cases[] = {
        {"unknown option", {"--chanel", "1234"}, 2, "vokeri-harness: unknown option '--chanel'"},
        {"missing value", {"--seconds"}, 2, "vokeri-harness: '--seconds' needs a value"},
        {"non-numeric channel",
         {"--channel", "abc"},
         2,
         "vokeri-harness: '--channel' takes a channel number above 0, not 'abc'"},
        {"channel 0", {"--channel", "0"}, 2, "'--channel' takes a channel number above 0, not '0'"},
        {"number with a tail", {"--talks", "2x"}, 2, "'--talks' takes a whole number above 0, not '2x'"},
        {"negative seconds", {"--seconds", "-1"}, 2, "'--seconds' takes a number of seconds above 0, not '-1'"},
        {"endless seconds", {"--seconds", "inf"}, 2, "'--seconds' takes a number of seconds above 0, not 'inf'"},
        {"service without port", {"--service", "127.0.0.1:"}, 2, "'--service' takes HOST:PORT, not '127.0.0.1:'"},
        {"service without any port", {"--service", "localhost"}, 2, "'--service' takes HOST:PORT, not 'localhost'"},
        {"operations file missing",
         {"--ops", missingFolder},
         1,
         "cannot read the operations file '" + missingFolder + "': No such file or directory"},
        {"operations file a folder",
         {"--ops", folder.Path()},
         1,
         "cannot read the operations file '" + folder.Path() + "': Is a directory"},
        {"talk without microphone", {"--talk"}, 2, "vokeri-harness: '--talk' needs '--mic' (or '--device')"},
        {"microphone a folder", {"--mic", folder.Path()}, 1, "cannot read '" + folder.Path() + "': Is a directory"},
        {"microphone missing",
         {"--mic", missingFolder},
         1,
         "cannot read '" + missingFolder + "': No such file or directory"},
        {"speaker not writable",
         {"--speaker", missingFolder + "/heard.wav", "--seconds", "30"},
         1,
         "cannot write '" + missingFolder + "/heard.wav': No such file or directory"},
        {"identity as sent", {"--info"}, 0, "engine identity: VokeriClient:1.0:"},
        // "-pass" takes the next argument, whatever it looks like.
        {"the desktop's options pass over", {"-pass", "--chanel", "--info"}, 0, "engine identity: VokeriClient:1.0:"},
    };
    // Numbers the runs h1, h2 and so on, so that no two cases share a name in the one folder.
    int serial = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A service nobody answers: no run reaches it before the command line is checked.
        HarnessProcess harness = Harness("h" + std::to_string(++serial), 1, c.options);
        // The second half accepts a run that has ended with a status even where Wait() returns
        // false, since most cases here end with 1 or 2. Only a run with neither stops the test
        // before its status is compared.
        ASSERT_TRUE(harness.Wait(60) || harness.ExitCode() >= 0) << harness.Log();
        EXPECT_EQ(harness.ExitCode(), c.status) << harness.Log();
        EXPECT_NE(harness.Log().find(c.message), std::string::npos) << harness.Log();
        // Refused before the run, never after it.
        EXPECT_EQ(harness.Log().find("report:"), std::string::npos) << harness.Log();
    }
}

// The names in the folder that begin with the prefix.
std::vector<std::string> EntriesIn(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> found;
    // Gives null for a folder that cannot be opened; the loop then ends at once and the result is
    // empty, the same as for a folder without matches.
    DIR* listing = opendir(folder.c_str());
    while (dirent* entry = listing ? readdir(listing) : nullptr)
        if (std::string(entry->d_name).rfind(prefix, 0) == 0)
            found.push_back(entry->d_name);
    // closedir must not be given a null listing.
    if (listing)
        closedir(listing);
    return found;
}

// The harness's own folders left in its temporary folder.
std::vector<std::string> HarnessFoldersIn(const std::string& folder)
{
    return EntriesIn(folder, "vokeri-harness-");
}

TEST_F(HarnessCommandLineTest, ASignalEndsTheRunWithItsReportItsSpeakerFileAndNoFolderLeft)
{
    // Each signal gets a run of its own, with its own name and speaker file.
    for (const int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        // Serves twice below: as the speaker file's name and as the tag in brackets before the
        // report.
        const std::string name = signal == SIGINT ? "interrupted" : "terminated";
        const std::string heard = folder / (name + ".wav");
        // A million seconds asked: the speaker's memory must not be taken up front. Port 0:
        // the harness starts its own stand-in in its temporary folder.
        HarnessProcess harness = Harness(name, 0, {"--seconds", "1e6", "--speaker", heard});
        const auto joined = [&] { return harness.Log().find("push data flowing") != std::string::npos; };
        // Wait(0.05) is also the pause between looks at the log: 1200 rounds of 0.05 s give the
        // run about a minute to join. A run that ends early, with whatever status, stops the loop
        // sooner.
        for (int i = 0; i < 1200 && !joined() && !harness.Wait(0.05) && harness.ExitCode() < 0; ++i)
            ;
        ASSERT_TRUE(joined()) << harness.Log();
        // Shows that there is a folder to remove; without this the check for none at the end would
        // also pass for a run that never made one.
        EXPECT_FALSE(HarnessFoldersIn(harness.Home()).empty());

        harness.Signal(signal);
        // The million seconds asked are more than eleven days, so an end within 60 s is not the
        // run's time running out.
        EXPECT_TRUE(harness.Wait(60)) << harness.Log();
        EXPECT_NE(harness.Log().find("[" + name + "] report: logged in yes"), std::string::npos) << harness.Log();
        std::vector<float> samples;
        int rate = 0;
        std::string error;
        // Reading the file back shows that it was completed on the way out, with a header that the
        // reader accepts, and not merely created.
        EXPECT_TRUE(Vokeri::WaveReader::ReadFile(heard, {}, samples, rate, error)) << error;
        EXPECT_EQ(rate, 44100);
        EXPECT_FALSE(samples.empty());
        EXPECT_TRUE(HarnessFoldersIn(harness.Home()).empty());
    }
}

// Runs with a stand-in of their own and no channel asked, with the system's temporary
// folder in place of a runtime folder: the report, the operations and what is left.
TEST_F(HarnessCommandLineTest, WithoutARuntimeFolderARunLeavesNothingAndSaysWhatItDidNotDo)
{
    const std::string ops = folder / "ops.txt";
    TempFolder::WriteFile(ops, "CheckUserName zed\n");
    const struct
    {
        const char* name;
        const char* password;
        const char* report;
        const char* ops;
    } cases[] = {
        {"refused", "wrong", "report: logged in no, joined channel 0, push link down",
         "ops: not run: the log-in was refused"},
        {"accepted", "wonderland", "report: logged in yes, joined channel 1000, push link up",
         "ops: CheckUserName zed -> "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One home for each case, so that what one run leaves cannot be counted against the other.
        const std::string home = folder / c.name;
        const std::string temporary = home + "/tmp";
        // create_directories returns true only when it has made a folder, so this also shows that
        // the temporary folder starts out new.
        ASSERT_TRUE(std::filesystem::create_directories(temporary));
        ChildProcess::Options command;
        command.arguments = {VOKERI_HARNESS_PATH,
                             "-prefspath",
                             home + "/preferences.xml",
                             "-user",
                             "alice",
                             "-pass",
                             c.password,
                             "--ops",
                             ops,
                             "--seconds",
                             "4"};
        // Keeps the run's settings, data and cache under the case's home, apart from those of the
        // user running the tests.
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            command.environment.emplace_back(variable, home);
        command.environment.emplace_back("XDG_RUNTIME_DIR", "");
        command.environment.emplace_back("TMPDIR", temporary);
        command.environment.emplace_back("VOKERI_NO_SECRET_SERVICE", "1");
        // Lies beside the home, not in it.
        command.outputFile = home + ".log";
        ChildProcess harness(command);
        ASSERT_TRUE(harness.WaitForExit(60));
        const std::string log = TempFolder::ReadFile(home + ".log");
        // Expected of both cases: a refused log-in is told in the report, not by a failing exit.
        EXPECT_TRUE(harness.ExitedCleanly()) << log;
        EXPECT_NE(log.find(c.report), std::string::npos) << log;
        EXPECT_EQ(log.find("(not the one asked)"), std::string::npos) << log;
        EXPECT_NE(log.find(c.ops), std::string::npos) << log;
        // A wider prefix than HarnessFoldersIn() uses, so a leftover of another "vokeri-" name
        // counts as well.
        EXPECT_EQ(EntriesIn(temporary, "vokeri-"), std::vector<std::string>{}) << "the private temporary folder";
    }
}
}
