#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// A program run as a child of this process. Every descriptor this process holds stays
// out of it (all are opened close-on-exec); its standard input is a pipe from this
// process, so a child that reads it sees the end when this process dies. Stop (also the
// destructor) closes that pipe, sends SIGTERM and, after a grace period, SIGKILL.
class ChildProcess
{
public:
    struct Options
    {
        // The program and its arguments; a program without a slash is looked up in PATH.
        std::vector<std::string> arguments;
        // Variables set (name, value) in the child's environment on top of this one's.
        std::vector<std::pair<std::string, std::string>> environment;
        // Where its standard output and error go ("" keeps this process's).
        std::string outputFile;
        // A descriptor the child inherits under the same number (-1: none).
        int inheritedDescriptor = -1;
        // The child gets SIGTERM when the thread that started it ends (Xvfb and JACK,
        // which do not read their input).
        bool terminateWithParent = false;
        double stopGraceSeconds = 5;
    };

    explicit ChildProcess(Options options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False, with Error saying why, when it could not be started.
    bool Started() const { return started; }
    const std::string& Error() const { return error; }
    pid_t Pid() const { return pid; }
    // True while it has not ended (reaps it once it has).
    bool Running();

    // Waits up to `seconds` for the child to end on its own; true when it has ended.
    bool WaitForExit(double seconds);
    // True once it ended with status 0.
    bool ExitedCleanly() const;
    // Its wait status once it ended, -1 before.
    int Status() const { return status; }

    // Closes its standard input, as this process's death would.
    void CloseInput();
    // Closes its input, then SIGTERM, then SIGKILL after the grace period; true when it
    // ended by itself with status 0.
    bool Stop();

    // Waits up to `seconds` for `path` to hold a positive number (a port the child
    // writes once it listens); the number, or -1 when the child ended or time ran out.
    int WaitForNumberFile(const std::string& path, double seconds);

private:
    bool Spawn();

    Options options;
    pid_t pid = -1;
    int input = -1; // write end of the child's standard input
    int status = -1;
    bool started = false;
    std::string error;
};
