#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kStartSeconds = 20;
constexpr int kStopSeconds = 5;

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void RunServer(int displayFd, const char* logPath, char* const* argv)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    fcntl(displayFd, F_SETFD, 0); // the server writes its number here
    const int log = open(logPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0)
    {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
    execvp(argv[0], argv);
    _exit(127);
}

bool WaitForExit(pid_t pid, int seconds)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline)
    {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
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
        Stop();
        return;
    }
    PointEnvironment();
}

VirtualDisplay::~VirtualDisplay()
{
    if (Running())
        RestoreEnvironment();
    Stop();
}

int VirtualDisplay::Start()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
    {
        error = "cannot make a pipe for Xvfb";
        return -1;
    }
    const std::string log = folder / "Xvfb.log";
    std::string arguments[] = {"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp", "-noreset"};
    char* argv[10] = {};
    for (size_t i = 0; i < 9; ++i)
        argv[i] = &arguments[i][0];

    pid = fork();
    if (pid == 0)
        RunServer(ends[1], log.c_str(), argv);
    close(ends[1]);
    if (pid < 0)
    {
        close(ends[0]);
        error = "cannot fork to start Xvfb";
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
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(pipeEnd, &c, 1) != 1)
            break;
        if (c == '\n')
        {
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

void VirtualDisplay::Stop()
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!WaitForExit(pid, kStopSeconds))
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

void VirtualDisplay::PointEnvironment()
{
    for (Saved& s : saved)
    {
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
