#pragma once
#include <sys/types.h>

#include <string>

// Runs vokeri-standin on 127.0.0.1 for the harness: picks free ports, waits until the
// web port is written, and stops it when this object dies. Its standard input is a
// pipe from this process, so it also stops if the harness dies.
class StandInProcess
{
public:
    explicit StandInProcess(const std::string& program);
    ~StandInProcess();
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    // False, with Error saying why, when it did not come up within 10 s.
    bool Start();
    int Port() const { return port; }
    const std::string& Error() const { return error; }

private:
    const std::string program;
    std::string folder;
    pid_t pid = -1;
    int input = -1;
    int port = -1;
    std::string error;
};
