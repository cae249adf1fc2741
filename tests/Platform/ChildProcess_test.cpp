/*
 * Runs real programs, most of them small shell scripts, as child processes and checks how they
 * start, read input, inherit descriptors, are stopped and hand back a number. A shared helper
 * builds the options for the scripts, and where a script's output matters it goes to a file in a
 * temporary folder that the test reads back. Waits for a child carry an upper bound, so a stuck
 * child fails its test instead of hanging the run.
 */
#include "ChildProcess.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace
{
// The script travels as a single argument after -c, so quotes and variables inside it are the
// shell's business. The one-second grace keeps the test that must outlast SIGTERM short.
ChildProcess::Options Shell(const std::string& script, const std::string& output = "")
{
    ChildProcess::Options options;
    options.arguments = {"sh", "-c", script};
    options.outputFile = output;
    options.stopGraceSeconds = 1;
    return options;
}

TEST(ChildProcessTest, AProgramThatCannotStartSaysWhy)
{
    ChildProcess::Options options;
    options.arguments = {"/nonexistent/program"};
    ChildProcess child(options);
    EXPECT_FALSE(child.Started());
    EXPECT_EQ(child.Error(), "cannot start /nonexistent/program: No such file or directory");
}

TEST(ChildProcessTest, ItsInputEndsWhenClosedAndItsEnvironmentAndOutputAreItsOwn)
{
    TempFolder folder;
    ChildProcess::Options options = Shell("cat; echo \"$VOKERI_CHILD_TEST\"", folder / "out");
    options.environment = {{"VOKERI_CHILD_TEST", "set"}};
    ChildProcess child(options);
    ASSERT_TRUE(child.Started()) << child.Error();
    // cat ends only at end of file, so a child still running after 0.2 seconds shows that its
    // input is open and CloseInput is what ends it.
    EXPECT_FALSE(child.WaitForExit(0.2)) << "cat waits for its input";
    child.CloseInput();
    ASSERT_TRUE(child.WaitForExit(30));
    EXPECT_TRUE(child.ExitedCleanly());
    EXPECT_EQ(TempFolder::ReadFile(folder / "out"), "set\n");
}

// This process's descriptors that a child would inherit (those without close-on-exec,
// such as whatever started this process handed it), with 0, 1 and 2.
std::set<std::string> InheritableDescriptors()
{
    std::set<std::string> found = {"0", "1", "2"};
    DIR* listing = opendir("/proc/self/fd");
    // If the folder cannot be opened the loop is skipped and just 0, 1 and 2 are allowed.
    while (dirent* entry = listing ? readdir(listing) : nullptr)
    {
        const int fd = std::atoi(entry->d_name);
        // atoi turns "." and ".." into 0, hence the test on the name. The listing's own descriptor
        // is gone before the child starts.
        if (entry->d_name[0] != '.' && fd != dirfd(listing) && !(fcntl(fd, F_GETFD) & FD_CLOEXEC))
            found.insert(entry->d_name);
    }
    if (listing)
        closedir(listing);
    return found;
}

TEST(ChildProcessTest, NoDescriptorOfThisProcessLeaksIntoTheChild)
{
    TempFolder folder;
    // Taken before the child is made, so a pipe end opened for the child cannot slip into the
    // allowed set.
    const std::set<std::string> allowed = InheritableDescriptors();
    ChildProcess child(Shell("readlink /proc/$$/fd/0; ls -1 /proc/$$/fd", folder / "out"));
    ASSERT_TRUE(child.WaitForExit(30));
    std::istringstream lines(TempFolder::ReadFile(folder / "out"));
    std::string input;
    std::getline(lines, input);
    // Its standard input is a pipe from this process.
    EXPECT_EQ(input.compare(0, 5, "pipe:"), 0) << input;
    for (std::string fd; std::getline(lines, fd);)
        EXPECT_EQ(allowed.count(fd), 1u) << "descriptor " << fd << " leaked into the child";
}

TEST(ChildProcessTest, StopEndsAChildThatIgnoresSigtermWithSigkill)
{
    TempFolder folder;
    ChildProcess child(Shell("trap '' TERM; echo ready; while :; do sleep 1; done", folder / "out"));
    ASSERT_TRUE(child.Started()) << child.Error();
    // At most 3000 waits of 10 ms, about 30 seconds. The script prints "ready" after its trap is
    // set; a SIGTERM sent earlier would end the shell in the ordinary way.
    for (int i = 0; i < 3000 && TempFolder::ReadFile(folder / "out").empty(); ++i)
        usleep(10000);
    EXPECT_FALSE(child.Stop());
    EXPECT_FALSE(child.Running());
    EXPECT_EQ(child.Pid(), -1);
}

TEST(ChildProcessTest, WaitsForTheNumberItsChildWrites)
{
    TempFolder folder;
    // Written under another name and then renamed, so the awaited file appears with its whole
    // number in it. The final cat keeps the child alive while the number is read.
    ChildProcess child(Shell("sleep 0.2; echo 4242 > '" + folder / "port.partial" + "'; mv '" +
                             folder / "port.partial" + "' '" + folder / "port" + "'; cat"));
    EXPECT_EQ(child.WaitForNumberFile(folder / "port", 30), 4242);
    // This child ends without writing the file, so the result is -1.
    ChildProcess ended(Shell("exit 3"));
    EXPECT_EQ(ended.WaitForNumberFile(folder / "never", 30), -1);
    EXPECT_FALSE(ended.ExitedCleanly());
}
}
