#include "StandInProcess.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

StandInProcess::StandInProcess(const std::string& program) : program(program) {}

StandInProcess::~StandInProcess()
{
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (input >= 0)
        close(input);
    if (!folder.empty())
    {
        unlink((folder + "/port").c_str());
        rmdir(folder.c_str());
    }
}

bool StandInProcess::Start()
{
    char pattern[] = "/tmp/vokeri-harness-XXXXXX";
    if (!mkdtemp(pattern))
    {
        error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return false;
    }
    folder = pattern;
    const std::string portFile = folder + "/port";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    pid = fork();
    if (pid == 0)
    {
        dup2(pipeEnds[0], STDIN_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(program.c_str(), program.c_str(), "--port", "0", "--push-port", "0", "--port-file",
              portFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[0]);
    input = pipeEnds[1];
    if (pid < 0)
    {
        error = std::string("cannot start the stand-in: ") + std::strerror(errno);
        return false;
    }
    for (int i = 0; i < 200 && port <= 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream file(portFile);
        file >> port;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
        {
            pid = -1;
            error = "the stand-in '" + program + "' ended at start";
            return false;
        }
    }
    if (port <= 0)
        error = "the stand-in '" + program + "' did not answer within 10 s";
    return port > 0;
}
