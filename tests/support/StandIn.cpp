/*
 * Runs a child vokeri-standin process for a test and talks to it over HTTP on the loopback
 * address. The constructor builds the command line, starts the child and polls until it answers a
 * ping; a failed start stops the child and leaves the reason in error. Requests go through Post,
 * which depends on port: it is -1 after a failed start or a Stop, and a request then fails without
 * touching the network.
 */
#include "StandIn.h"

#include <chrono>
#include <cstdlib>

#include "HttpPostOSXWrapper.h"

namespace
{

using Clock = std::chrono::steady_clock;

// The content of the first <name> element of a reply; "" when there is none.
std::string Content(const std::string& reply, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const size_t begin = reply.find(open);
    if (begin == std::string::npos)
        return "";
    // With a uid element holding 7 at the very start of the reply, from is 5 and end is 6, so the
    // one character 7 is returned.
    const size_t from = begin + open.size();
    const size_t end = reply.find("</" + name + ">", from);
    // An element that is opened but not closed counts as missing.
    return end == std::string::npos ? "" : reply.substr(from, end - from);
}

} // namespace

// The class declares folder before process, so the folder exists when Command builds paths in it
// and is removed only after process is destroyed. Keep that order.
StandIn::StandIn(const std::string& worldFile, const std::vector<std::string>& options)
    : process(Command(folder, worldFile, options))
{
    if (!WaitForPort())
        Stop();
}

StandIn::~StandIn()
{
    Stop();
}

ChildProcess::Options StandIn::Command(const TempFolder& folder, const std::string& worldFile,
                                       const std::vector<std::string>& options)
{
    ChildProcess::Options command;
    // Port 0 lets the system pick a free port; WaitForPort learns which one from the port file.
    command.arguments = {VOKERI_STANDIN_PATH, "--port", "0", "--port-file", folder / "port"};
    if (!worldFile.empty())
        command.arguments.insert(command.arguments.end(), {"--world", worldFile});
    command.arguments.insert(command.arguments.end(), options.begin(), options.end());
    command.outputFile = folder / "output";
    command.stopGraceSeconds = 10;
    return command;
}

std::string StandIn::Output() const
{
    return TempFolder::ReadFile(folder / "output");
}

// The port file appears once the program listens; then it must answer a ping.
bool StandIn::WaitForPort()
{
    if (!process.Started())
    {
        error = process.Error();
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // The deadline is tested between rounds only, so a ping begun just before it can still succeed
    // slightly after 20 s.
    while (Clock::now() < deadline)
    {
        const int found = process.WaitForNumberFile(folder / "port", 1);
        // Tested in each round, so a child that dies at startup is reported with its output
        // instead of using up the whole wait.
        if (!process.Running())
        {
            error = "vokeri-standin ended before it listened: " + Output();
            return false;
        }
        // Post reads port and refuses values below 1, so it must be set before the ping and reset
        // when the ping fails.
        port = found;
        std::string reply;
        if (found > 0 && Post("standin/ping", "", reply, 2) && reply == "OK")
            return true;
        port = -1;
    }
    error = "vokeri-standin did not answer within 20 s";
    return false;
}

bool StandIn::Post(const std::string& path, const std::string& body, std::string& reply, double timeoutSeconds) const
{
    std::vector<unsigned char> bytes;
    HttpPostOSXWrapper::Limits limits;
    limits.timeoutSeconds = timeoutSeconds;
    if (port <= 0 || !HttpPostOSXWrapper::SyncPostHost("127.0.0.1", port, path, body, bytes, limits))
        return false;
    // The only write to reply: after a failure it still holds what the caller passed in.
    reply.assign(bytes.begin(), bytes.end());
    return true;
}

bool StandIn::Misbehave(const std::string& script, const std::string& mode, bool once, int delayMs) const
{
    std::string reply;
    const std::string body =
        "script=" + script + "&mode=" + mode + "&once=" + (once ? "1" : "0") + "&delay=" + std::to_string(delayMs);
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
    // The result is ignored, so no answer and an empty request both give "".
    Post("standin/last", "script=" + script, reply);
    return reply;
}

int StandIn::PageVisits(const std::string& path) const
{
    std::string reply;
    if (!Post("standin/visits", "path=" + path, reply))
        return -1;
    return std::atoi(reply.c_str());
}

std::vector<std::string> StandIn::MapCalls() const
{
    std::string reply;
    Post("standin/mapcalls", "", reply);
    std::vector<std::string> calls;
    // Each call ends with a newline: "a\nb\n" gives a and b, and text after the last newline is
    // dropped.
    for (size_t start = 0, end; (end = reply.find('\n', start)) != std::string::npos; start = end + 1)
        calls.push_back(reply.substr(start, end - start));
    return calls;
}

bool StandIn::Join(const std::string& name, const std::string& passwordText, int channel, Member& member) const
{
    std::string reply;
    if (!Post("5/login.php", "us=" + name + "&pw=" + passwordText + "&an=0&ur=1&", reply) ||
        Content(reply, "status") != "OK")
        return false;
    // Filled in as soon as the login succeeds, so member holds a session even when joining the
    // channel is then refused.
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
    process.CloseInput();
}

bool StandIn::WaitForExit(double seconds, bool* clean)
{
    if (!process.WaitForExit(seconds))
        return false;
    // Reached only after the program ended; on a timeout clean keeps its old value.
    if (clean)
        *clean = process.ExitedCleanly();
    return true;
}

bool StandIn::Stop()
{
    port = -1;
    return process.Stop();
}
