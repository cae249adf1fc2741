/*
 * Starts an X server as a child process, learns its display number through a pipe and points this
 * process's environment at it. The constructor runs the steps in order: start, read the number,
 * then change the variables. A non-empty name marks success, and the destructor relies on it to
 * decide whether there is anything to restore.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kStartSeconds = 20;
constexpr int kStopSeconds = 5;
}

VirtualDisplay::VirtualDisplay()
{
    const int pipeEnd = Start();
    if (pipeEnd < 0)
        return;
    const bool ready = ReadDisplayNumber(pipeEnd);
    close(pipeEnd);
    if (!ready)
    {
        server.reset();
        return;
    }
    PointEnvironment();
}

VirtualDisplay::~VirtualDisplay()
{
    // After a failed start the variables were never saved or changed, so restoring would wrongly
    // unset them.
    if (Running())
        RestoreEnvironment();
}

int VirtualDisplay::Start()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
    {
        error = "cannot make a pipe for Xvfb";
        return -1;
    }
    ChildProcess::Options command;
    // The server writes its number to the inherited end.
    command.arguments = {"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                         "tcp",  "-noreset"};
    command.inheritedDescriptor = ends[1];
    command.outputFile = folder / "Xvfb.log";
    command.terminateWithParent = true;
    command.stopGraceSeconds = kStopSeconds;
    server.reset(new ChildProcess(command));
    // With this copy of the write end still open, the reader would never see end of file if Xvfb
    // died, and would wait out the full deadline.
    close(ends[1]);
    if (!server->Started())
    {
        close(ends[0]);
        error = "cannot start Xvfb: " + server->Error();
        return -1;
    }
    return ends[0];
}

// Xvfb writes the display number and a line end once it accepts clients; the pipe
// closes without them when it fails to start.
bool VirtualDisplay::ReadDisplayNumber(int pipeEnd)
{
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(kStartSeconds);
    while (Clock::now() < deadline)
    {
        pollfd ready = {pipeEnd, POLLIN, 0};
        // Short waits let the loop recheck the deadline; a closed pipe also wakes poll, and the
        // read then returns 0.
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(pipeEnd, &c, 1) != 1)
            break;
        if (c == '\n')
        {
            // The bytes '9', '9', '\n' give ":99".
            name = ":" + number;
            return !number.empty();
        }
        number += c;
    }
    Fail(Clock::now() < deadline ? "Xvfb ended before it took a display" : "Xvfb did not start in time");
    return false;
}

void VirtualDisplay::Fail(const std::string& what)
{
    name.clear();
    error = what + "; its log: " + TempFolder::ReadFile(folder / "Xvfb.log");
}

void VirtualDisplay::PointEnvironment()
{
    for (Saved& s : saved)
    {
        // Copied before setenv, which may invalidate the pointer; was tells an unset variable from
        // an empty one.
        const char* value = std::getenv(s.variable);
        s.was = value != nullptr;
        s.value = value ? value : "";
    }
    setenv("DISPLAY", name.c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
}

void VirtualDisplay::RestoreEnvironment()
{
    for (const Saved& s : saved)
    {
        if (s.was)
            setenv(s.variable, s.value.c_str(), 1);
        else
            unsetenv(s.variable);
    }
}
