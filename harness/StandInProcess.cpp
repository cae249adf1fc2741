#include "StandInProcess.h"

#include "SystemFolders.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
// The destructor removes just these names, and rmdir fails on a folder that is not empty, so a new
// file there must be added here.
const char* const kFiles[] = {"port", "port.partial", "output"};

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

StandInProcess::StandInProcess(const std::string& program) : program(program)
{
}

StandInProcess::~StandInProcess()
{
    // The child goes first, so that it cannot write into the folder during the clean-up.
    process.reset();
    // With no folder made, the paths below would start at the root: "/port".
    if (folder.empty())
        return;
    for (const char* name : kFiles)
        unlink((folder + "/" + name).c_str());
    rmdir(folder.c_str());
}

bool StandInProcess::Start()
{
    // mkdtemp replaces the X's in place, hence the writable string.
    std::string pattern = SystemFolders::TemporaryFolder() + "/vokeri-harness-XXXXXX";
    if (!SystemFolders::EnsureFolder(SystemFolders::TemporaryFolder()) || !mkdtemp(&pattern[0]))
    {
        error = "cannot make a temporary folder in '" + SystemFolders::TemporaryFolder() + "': " + std::strerror(errno);
        return false;
    }
    folder = pattern;
    ChildProcess::Options command;
    command.arguments = {program,       "--port",         "0",       "--push-port",       "0",
                         "--port-file", folder + "/port", "--world", VOKERI_HARNESS_WORLD};
    command.outputFile = folder + "/output";
    process.reset(new ChildProcess(command));
    if (!process->Started())
    {
        error = "cannot start the stand-in: " + process->Error();
        return false;
    }
    port = process->WaitForNumberFile(folder + "/port", 10);
    if (port > 0)
        return true;
    error = process->Running() ? "the stand-in '" + program + "' did not answer within 10 s"
                               : "the stand-in '" + program + "' ended at start: " + ReadAll(folder + "/output");
    return false;
}
