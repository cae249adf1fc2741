// The harness's command line and its ways of ending, through the real program.
#include "HarnessProcess.h"
#include "StandIn.h"
#include "TempFolder.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <csignal>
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
        std::vector<std::string> all = {"-user", "alice"};
        all.insert(all.end(), options.begin(), options.end());
        return HarnessProcess(VOKERI_HARNESS_PATH, folder.Path(), name, "wonderland", port, kChannel, all);
    }

    TempFolder folder;
};

TEST_F(HarnessCommandLineTest, EachCommandLineEndsWithItsStatusAndMessage)
{
    const std::string missingFolder = folder / "missing";
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"unknown option", {"--chanel", "1234"}, 2, "vokeri-harness: unknown option '--chanel'"},
        {"missing value", {"--seconds"}, 2, "vokeri-harness: '--seconds' needs a value"},
        {"non-numeric channel", {"--channel", "abc"}, 2,
         "vokeri-harness: '--channel' takes a channel number above 0, not 'abc'"},
        {"channel 0", {"--channel", "0"}, 2, "'--channel' takes a channel number above 0, not '0'"},
        {"number with a tail", {"--talks", "2x"}, 2, "'--talks' takes a whole number above 0, not '2x'"},
        {"negative seconds", {"--seconds", "-1"}, 2, "'--seconds' takes a number of seconds above 0, not '-1'"},
        {"endless seconds", {"--seconds", "inf"}, 2, "'--seconds' takes a number of seconds above 0, not 'inf'"},
        {"service without port", {"--service", "127.0.0.1:"}, 2, "'--service' takes HOST:PORT, not '127.0.0.1:'"},
        {"talk without microphone", {"--talk"}, 2, "vokeri-harness: '--talk' needs '--mic' (or '--device')"},
        {"microphone a folder", {"--mic", folder.Path()}, 1, "cannot read '" + folder.Path() + "': Is a directory"},
        {"microphone missing", {"--mic", missingFolder}, 1,
         "cannot read '" + missingFolder + "': No such file or directory"},
        {"speaker not writable", {"--speaker", missingFolder + "/heard.wav", "--seconds", "30"}, 1,
         "cannot write '" + missingFolder + "/heard.wav': No such file or directory"},
        {"identity as sent", {"--info"}, 0, "engine identity: VokeriClient:1.0:"},
        // "-pass" takes the next argument, whatever it looks like.
        {"the desktop's options pass over", {"-pass", "--chanel", "--info"}, 0, "engine identity: VokeriClient:1.0:"},
    };
    int serial = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A service nobody answers: no run reaches it before the command line is checked.
        HarnessProcess harness = Harness("h" + std::to_string(++serial), 1, c.options);
        ASSERT_TRUE(harness.Wait(60) || harness.ExitCode() >= 0) << harness.Log();
        EXPECT_EQ(harness.ExitCode(), c.status) << harness.Log();
        EXPECT_NE(harness.Log().find(c.message), std::string::npos) << harness.Log();
        // Refused before the run, never after it.
        EXPECT_EQ(harness.Log().find("report:"), std::string::npos) << harness.Log();
    }
}

// The harness's own folders left in its temporary folder.
std::vector<std::string> HarnessFoldersIn(const std::string& folder)
{
    std::vector<std::string> found;
    DIR* listing = opendir(folder.c_str());
    while (dirent* entry = listing ? readdir(listing) : nullptr)
        if (std::string(entry->d_name).rfind("vokeri-harness-", 0) == 0)
            found.push_back(entry->d_name);
    if (listing)
        closedir(listing);
    return found;
}

TEST_F(HarnessCommandLineTest, ASignalEndsTheRunWithItsReportItsSpeakerFileAndNoFolderLeft)
{
    for (const int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        const std::string name = signal == SIGINT ? "interrupted" : "terminated";
        const std::string heard = folder / (name + ".wav");
        // A million seconds asked: the speaker's memory must not be taken up front. Port 0:
        // the harness starts its own stand-in in its temporary folder.
        HarnessProcess harness = Harness(name, 0, {"--seconds", "1e6", "--speaker", heard});
        const auto joined = [&] { return harness.Log().find("push data flowing") != std::string::npos; };
        for (int i = 0; i < 1200 && !joined() && !harness.Wait(0.05) && harness.ExitCode() < 0; ++i)
            ;
        ASSERT_TRUE(joined()) << harness.Log();
        EXPECT_FALSE(HarnessFoldersIn(harness.Home()).empty());

        harness.Signal(signal);
        EXPECT_TRUE(harness.Wait(60)) << harness.Log();
        EXPECT_NE(harness.Log().find("[" + name + "] report: logged in yes"), std::string::npos) << harness.Log();
        std::vector<float> samples;
        int rate = 0;
        std::string error;
        EXPECT_TRUE(WavFile::Read(heard, samples, rate, error)) << error;
        EXPECT_EQ(rate, 44100);
        EXPECT_FALSE(samples.empty());
        EXPECT_TRUE(HarnessFoldersIn(harness.Home()).empty());
    }
}
}
