#pragma once
#include <memory>
#include <string>

#include "ChildProcess.h"

// Runs vokeri-standin on 127.0.0.1 for the harness: picks free ports, waits until the
// web port is written, and stops it when this object dies. Its standard input is a
// pipe from this process, so it also stops if the harness dies. Its files (the port
// file, what it prints) are in a folder of its own inside the system's private
// temporary folder, removed with this object.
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
    std::unique_ptr<ChildProcess> process;
    int port = -1;
    std::string error;
};
