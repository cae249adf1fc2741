#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// One vokeri-harness client as a child process, for the end-to-end tests and the
// delay benchmark: its own folders under `folder`/<name> (preferences, XDG folders),
// the stand-in at 127.0.0.1:`port`, `channel` to join, then `options`; its output goes
// to `folder`/<name>.log. It ends by itself after its --seconds; the destructor kills
// one that did not.
class HarnessProcess
{
public:
    HarnessProcess(const std::string& program, const std::string& folder, const std::string& name,
                   const std::string& password, int port, int channel, const std::vector<std::string>& options);
    ~HarnessProcess();
    HarnessProcess(const HarnessProcess&) = delete;
    HarnessProcess& operator=(const HarnessProcess&) = delete;

    // Waits up to `seconds` for the client's end; true when it ended with status 0.
    bool Wait(double seconds);
    // What it printed so far.
    std::string Log() const;

private:
    const std::string log;
    pid_t pid = -1;
};
