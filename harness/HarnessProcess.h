#pragma once
#include <string>
#include <vector>

#include "ChildProcess.h"

// One vokeri-harness client as a child process, for the end-to-end tests and the
// delay benchmark: its own folders under `folder`/<name> (preferences, XDG folders, the
// temporary folder), the stand-in at 127.0.0.1:`port` (0: the stand-in it starts
// itself), `channel` to join, then `options`; its output goes to `folder`/<name>.log.
// It ends by itself after its --seconds; the destructor stops one that did not.
class HarnessProcess
{
public:
    HarnessProcess(const std::string& program, const std::string& folder, const std::string& name,
                   const std::string& password, int port, int channel, const std::vector<std::string>& options);

    // Waits up to `seconds` for the client's end; true when it ended with status 0.
    bool Wait(double seconds);
    // Its exit status once it ended by itself, -1 before or when a signal ended it.
    int ExitCode() const;
    // Sends it a signal.
    void Signal(int signal) const;
    // What it printed so far.
    std::string Log() const;
    // Its own folder (the XDG folders point here).
    const std::string& Home() const { return home; }

private:
    static ChildProcess::Options Command(const std::string& program, const std::string& home, const std::string& log,
                                         const std::string& name, const std::string& password, int port, int channel,
                                         const std::vector<std::string>& options);

    const std::string home;
    const std::string log;
    ChildProcess process;
};
