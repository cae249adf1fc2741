#include "StandIn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "HttpPostOSXWrapper.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The content of the first <name> element of a reply; "" when there is none.
std::string Content(const std::string& reply, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const size_t begin = reply.find(open);
    if (begin == std::string::npos)
        return "";
    const size_t from = begin + open.size();
    const size_t end = reply.find("</" + name + ">", from);
    return end == std::string::npos ? "" : reply.substr(from, end - from);
}

} // namespace

StandIn::StandIn(const std::string& worldFile)
{
    if (!Start(worldFile) || !WaitForPort())
        Stop();
}

StandIn::~StandIn()
{
    Stop();
}

bool StandIn::Start(const std::string& worldFile)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        error = "cannot make a pipe";
        return false;
    }
    const std::string program = VOKERI_STANDIN_PATH;
    const std::string portFile = folder / "port";
    std::string arguments[] = {program, "--port", "0", "--port-file", portFile, "--world", worldFile};
    char* argv[8] = {};
    const int count = worldFile.empty() ? 5 : 7;
    for (int i = 0; i < count; ++i)
        argv[i] = &arguments[i][0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    inputPipe = pipeEnds[1];
    if (spawned != 0)
    {
        pid = -1;
        error = "cannot start " + program;
        return false;
    }
    return true;
}

// The port file appears once the program listens; then it must answer a ping.
bool StandIn::WaitForPort()
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline)
    {
        if (waitpid(pid, &exitStatus, WNOHANG) == pid)
        {
            pid = -1;
            error = "vokeri-standin ended before it listened";
            return false;
        }
        std::ifstream file(folder / "port");
        int found = 0;
        if (file >> found && found > 0)
        {
            port = found;
            std::string reply;
            if (Post("standin/ping", "", reply, 2) && reply == "OK")
                return true;
            port = -1;
        }
        Pause();
    }
    error = "vokeri-standin did not answer within 20 s";
    return false;
}

bool StandIn::Post(const std::string& path, const std::string& body, std::string& reply,
                   double timeoutSeconds) const
{
    std::vector<unsigned char> bytes;
    HttpPostOSXWrapper::Limits limits;
    limits.timeoutSeconds = timeoutSeconds;
    if (port <= 0 || !HttpPostOSXWrapper::SyncPostHost("127.0.0.1", port, path, body, bytes, limits))
        return false;
    reply.assign(bytes.begin(), bytes.end());
    return true;
}

bool StandIn::Misbehave(const std::string& script, const std::string& mode, bool once,
                        int delayMs) const
{
    std::string reply;
    const std::string body = "script=" + script + "&mode=" + mode + "&once=" + (once ? "1" : "0") +
                             "&delay=" + std::to_string(delayMs);
    return Post("standin/misbehave", body, reply) && reply == "OK";
}

bool StandIn::ClearMisbehaviour(const std::string& script) const
{
    std::string reply;
    return Post("standin/misbehave", "script=" + script + "&mode=clear", reply) && reply == "OK";
}

std::string StandIn::LastRequest(const std::string& script) const
{
    std::string reply;
    Post("standin/last", "script=" + script, reply);
    return reply;
}

bool StandIn::Join(const std::string& name, const std::string& passwordText, int channel,
                   Member& member) const
{
    std::string reply;
    if (!Post("5/login.php", "us=" + name + "&pw=" + passwordText + "&an=0&ur=1&", reply) ||
        Content(reply, "status") != "OK")
        return false;
    member.sessionId = Content(reply, "sessionID");
    member.userId = std::atoi(Content(reply, "uid").c_str());
    const std::string body = "sid=" + member.sessionId + "&ch=" + std::to_string(channel) + "&ts=0&";
    if (!Post("5/joinChannel.php", body, reply))
        return false;
    const std::string status = Content(reply, "status");
    return status == "OK" || status == "UP";
}

int StandIn::PushPort() const
{
    std::string reply;
    if (!Post("standin/pushport", "", reply))
        return -1;
    return std::atoi(reply.c_str());
}

bool StandIn::PushFault(const std::string& fault) const
{
    std::string reply;
    return Post("standin/pushfault", "fault=" + fault, reply) && reply == "OK";
}

void StandIn::CloseInput()
{
    if (inputPipe >= 0)
        close(inputPipe);
    inputPipe = -1;
}

bool StandIn::ExitedCleanly() const
{
    return WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
}

bool StandIn::WaitForExit(double seconds, bool* clean)
{
    if (pid < 0)
    {
        if (clean)
            *clean = ExitedCleanly();
        return true;
    }
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline)
    {
        if (waitpid(pid, &exitStatus, WNOHANG) == pid)
        {
            pid = -1;
            if (clean)
                *clean = ExitedCleanly();
            return true;
        }
        Pause();
    }
    return false;
}

bool StandIn::Stop()
{
    port = -1;
    CloseInput();
    if (pid < 0)
        return ExitedCleanly();
    kill(pid, SIGTERM);
    if (!WaitForExit(10))
    {
        kill(pid, SIGKILL);
        waitpid(pid, &exitStatus, 0);
        pid = -1;
        return false;
    }
    return ExitedCleanly();
}
