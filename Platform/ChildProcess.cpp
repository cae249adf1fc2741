/*
 * Starts a program with fork and execve, then watches and ends it by polling waitpid. Spawn,
 * called from the constructor, prepares the path, the argument and environment arrays and two
 * pipes before it forks, so the child side has only system calls left to make. One pipe becomes
 * the child's standard input, the other brings back an exec failure. From then on the methods
 * share pid: above 0 while there is a child to reap, -1 otherwise.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The program's path: as given when it holds a slash, else the first match in PATH.
std::string ProgramPath(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return program;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t from = 0;
    while (from <= folders.size())
    {
        // The last folder has no colon after it, so the end of the string stands in for one. With
        // "/opt/a::/bin" the colons are at 6 and 7 and the size is 12: the folders are "/opt/a",
        // "" (taken as ".") and "/bin", then from becomes 13 and the loop ends.
        const size_t colon = std::min(folders.find(':', from), folders.size());
        const std::string folder = folders.substr(from, colon - from);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        from = colon + 1;
    }
    return program;
}

// This process's environment with the given variables set.
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text = *entry;
        bool replaced = false;
        // The "=" is part of the comparison, so a change to PATH drops "PATH=/bin" but keeps
        // "PATHEXT=x".
        for (const auto& change : changes)
            replaced = replaced || text.compare(0, change.first.size() + 1, change.first + "=") == 0;
        if (!replaced)
            entries.push_back(text);
    }
    for (const auto& change : changes)
        entries.push_back(change.first + "=" + change.second);
    return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    // The pointers lead into the strings themselves: `texts` must outlive the result and stay
    // unmodified until exec. The closing null is how execve finds the end of the array.
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(&text[0]);
    pointers.push_back(nullptr);
    return pointers;
}

// What the child does between fork and exec: only calls that are safe there. An exec
// failure goes back as its errno through `report`, which closes on a good exec.
struct ChildSide
{
    const char* path;
    char* const* argv;
    char* const* envp;
    int input;
    int output;
    int inherited;
    bool terminateWithParent;
    pid_t parent;
    int report;

    [[noreturn]] void Run() const
    {
        if (terminateWithParent)
        {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // A parent that died before the prctl call would never trigger the signal. The child
            // then has another parent, so the changed id tells it to give up.
            if (getppid() != parent)
                _exit(127);
        }
        dup2(input, STDIN_FILENO);
        if (output >= 0)
        {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        // Clearing the descriptor flags removes close-on-exec, which would otherwise close this
        // one at execve.
        if (inherited >= 0)
            fcntl(inherited, F_SETFD, 0);
        execve(path, argv, envp);
        const int failure = errno;
        if (write(report, &failure, sizeof failure) < 0)
            _exit(127);
        _exit(127);
    }
};
}

ChildProcess::ChildProcess(Options given) : options(std::move(given))
{
    started = Spawn();
}

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Spawn()
{
    if (options.arguments.empty())
    {
        error = "no program to start";
        return false;
    }
    const std::string path = ProgramPath(options.arguments[0]);
    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = Environment(options.environment);
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(environment);

    int inputEnds[2];
    int reportEnds[2];
    if (pipe2(inputEnds, O_CLOEXEC) != 0)
    {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(reportEnds, O_CLOEXEC) != 0)
    {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        close(inputEnds[0]);
        close(inputEnds[1]);
        return false;
    }
    int output = -1;
    if (!options.outputFile.empty())
        output = open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (!options.outputFile.empty() && output < 0)
        error = "cannot write " + options.outputFile + ": " + std::strerror(errno);

    // Filled in before the fork, so getpid() gives the parent's id, which Run compares with
    // getppid().
    const ChildSide child{path.c_str(),
                          argv.data(),
                          envp.data(),
                          inputEnds[0],
                          output,
                          options.inheritedDescriptor,
                          options.terminateWithParent,
                          getpid(),
                          reportEnds[1]};
    if (error.empty())
    {
        pid = fork();
        if (pid == 0)
            child.Run();
        if (pid < 0)
            error = std::string("cannot fork: ") + std::strerror(errno);
    }
    // The parent must drop its copy of the report pipe's write end before it reads below; while
    // that copy is open, the read could not see the end of the pipe after a good exec.
    close(inputEnds[0]);
    close(reportEnds[1]);
    if (output >= 0)
        close(output);
    input = inputEnds[1];

    int failure = 0;
    // Blocks until the child has either exec'd or failed. A good exec closes the pipe and read
    // returns 0; a failed one delivers a whole errno, and the child, about to exit, is reaped
    // here.
    if (pid > 0 && read(reportEnds[0], &failure, sizeof failure) == sizeof failure)
    {
        waitpid(pid, &status, 0);
        pid = -1;
        error = "cannot start " + path + ": " + std::strerror(failure);
    }
    close(reportEnds[0]);
    if (pid < 0)
        CloseInput();
    return pid > 0;
}

bool ChildProcess::Running()
{
    // With WNOHANG, waitpid returns 0 while the child still runs. Once reaped, its id may be given
    // to another process, so pid is forgotten at once and Stop cannot signal a stranger.
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid)
        pid = -1;
    return pid > 0;
}

bool ChildProcess::WaitForExit(double seconds)
{
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Running())
    {
        if (Clock::now() >= deadline)
            return false;
        Pause();
    }
    return true;
}

bool ChildProcess::ExitedCleanly() const
{
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ChildProcess::CloseInput()
{
    if (input >= 0)
        close(input);
    input = -1;
}

bool ChildProcess::Stop()
{
    CloseInput();
    if (!Running())
        return ExitedCleanly();
    // The grace period starts here, not when the input was closed. A child that handles SIGTERM
    // and exits with 0 counts as clean; one that needs SIGKILL does not.
    kill(pid, SIGTERM);
    if (WaitForExit(options.stopGraceSeconds))
        return ExitedCleanly();
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    pid = -1;
    return false;
}

int ChildProcess::WaitForNumberFile(const std::string& path, double seconds)
{
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    // A file that is missing, unreadable as a number or not above 0 is simply opened afresh after
    // the pause. Running also reaps the child, so its early end cuts the wait short.
    while (Clock::now() < deadline && Running())
    {
        std::ifstream file(path);
        int number = 0;
        if (file >> number && number > 0)
            return number;
        Pause();
    }
    return -1;
}
