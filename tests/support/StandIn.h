#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"

// Runs vokeri-standin as a child process on 127.0.0.1 for one test: starts it on a free
// port, waits until it answers, and stops it at destruction (SIGTERM, then SIGKILL when
// it does not go), so it never outlives the test. Its standard input is a pipe from
// this process, so it also stops when this process dies.
class StandIn
{
public:
    // `worldFile`: a seed file for --world; "" serves the built-in world. `options` go
    // after the program's own (--push-port N ...).
    explicit StandIn(const std::string& worldFile = "", const std::vector<std::string>& options = {});
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // True once it answers; otherwise Error says why it did not start.
    bool Running() const { return port > 0; }
    int Port() const { return port; }
    pid_t Pid() const { return process.Pid(); }
    const std::string& Error() const { return error; }
    // What it printed.
    std::string Output() const;

    // One POST to a path ("5/login.php"); false when no reply came.
    bool Post(const std::string& path, const std::string& body, std::string& reply, double timeoutSeconds = 10) const;
    // Plays a fault on the script: "silent", "late", "errorpage", "garbage",
    // "truncated"; once or until cleared. `delayMs` is the lateness of "late".
    bool Misbehave(const std::string& script, const std::string& mode, bool once, int delayMs = 0) const;
    bool ClearMisbehaviour(const std::string& script = "*") const;
    // The raw body of the script's last request.
    std::string LastRequest(const std::string& script) const;
    // How many times a web page ("/shop.html") was fetched; -1 when it did not answer.
    int PageVisits(const std::string& path) const;
    // The calls the map page reported, in order, each a JSON array [name, arguments...].
    std::vector<std::string> MapCalls() const;

    // A session on a channel, as the web scripts made it.
    struct Member
    {
        std::string sessionId;
        int userId = 0;
    };
    // Logs the account in with its password text (the CRC text clients send) and joins
    // the channel; false when either was refused.
    bool Join(const std::string& name, const std::string& passwordText, int channel, Member& member) const;
    // The push server's port, -1 when it did not answer.
    int PushPort() const;
    // Plays a push fault: "stall", "split", "corrupt", "closemidframe", "nokeepalive";
    // "clear" drops them all.
    bool PushFault(const std::string& fault) const;

    // Closes the program's standard input, as this process's death would.
    void CloseInput();
    // Stops the program and waits for it; true when it ended by itself with status 0.
    bool Stop();
    // Waits up to `seconds` for the program to end on its own; true when it did, with
    // status 0 in `clean`.
    bool WaitForExit(double seconds, bool* clean = nullptr);

private:
    static ChildProcess::Options Command(const TempFolder& folder, const std::string& worldFile,
                                         const std::vector<std::string>& options);
    bool WaitForPort();

    TempFolder folder;
    ChildProcess process;
    int port = -1;
    std::string error;
};
