#include "WebFront.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "WebPages.h"
#include "XmlFields.h"

namespace
{

const char* const kXml = "text/xml";

// Ports are stored in network byte order, hence ntohs. The -1 for other address families, such as
// Unix sockets, is no valid port and so matches no TCP connection.
int PortOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// True when the descriptor is the TCP connection from `remotePort` to `localPort`.
bool IsConnection(int fd, int localPort, int remotePort)
{
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localLength = sizeof local;
    socklen_t remoteLength = sizeof remote;
    // Either call fails on files, pipes and listening sockets, so CutConnection can pass in
    // whatever descriptor it finds.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteLength) != 0)
        return false;
    return PortOf(local) == localPort && PortOf(remote) == remotePort;
}

} // namespace

WebFront::WebFront(World& world, std::function<void()> stopRequested)
    : world(world), scripts(world), stopRequested(std::move(stopRequested))
{
    // Keep-alive connections would hold a worker (and Stop) for the whole idle time.
    server.set_keep_alive_timeout(1);
    // The library's default also sets SO_REUSEPORT, which lets a second program bind a
    // port in use and take every other request of it.
    server.set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Scripts may sit behind any path prefix, so the path is sorted out in Serve instead of one
    // route being registered per script.
    server.Post(".*",
                [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
    WebPages::Register(server, [this](const std::string& path) { PageServed(path); });
}

// The library reports a chosen port as a number but a given port as a bool; both become the port
// or -1. This must succeed before Listen, which serves the socket bound here.
int WebFront::Bind(int port)
{
    if (port == 0)
        return server.bind_to_any_port("127.0.0.1");
    return server.bind_to_port("127.0.0.1", port) ? port : -1;
}

bool WebFront::Listen()
{
    const bool served = server.listen_after_bind();
    // Set after serving has ended or failed to start, so that Stop does not wait for a server that
    // will not be running again.
    listenEnded = true;
    return served;
}

void WebFront::Stop()
{
    // Wakes workers held in PlayFault's delay first; otherwise they could keep Listen from
    // returning until their delay ran out. Some thread must call Listen at some point, or the wait
    // below does not end.
    misbehaviour.Interrupt();
    // stop() only acts on a running server: wait for Listen to have started.
    while (!server.is_running() && !listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.stop();
}

// Tries the text after each slash, from left to right. For "/dev/5/login.php" it tests
// "dev/5/login.php", which is unknown, then "5/login.php", which is returned.
std::string WebFront::ScriptOf(const std::string& path)
{
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        const std::string script = path.substr(slash + 1);
        if (WebScripts::Exists(script))
            return script;
    }
    return "";
}

void WebFront::Serve(const httplib::Request& request, httplib::Response& response)
{
    const FormFields fields = FormFields::Parse(request.body);
    const std::string control = "/standin/";
    // Control paths leave here, so they are neither recorded in lastBodies nor subject to a plan.
    if (request.path.compare(0, control.size(), control) == 0)
        return Control(request.path.substr(control.size()), fields, response);
    const std::string script = ScriptOf(request.path);
    if (script.empty())
    {
        response.status = 404;
        response.set_content(Misbehaviour::kErrorPage, "text/html");
        return;
    }
    {
        // The block releases the lock before a delay that may be long. Recording comes before the
        // fault, so "last" shows the body even of a request whose connection is cut.
        std::lock_guard<std::mutex> lock(lastMutex);
        lastBodies[script] = request.body;
    }
    const Misbehaviour::Plan plan = misbehaviour.Take(script);
    // Faults played here come before the script runs and leave the world unchanged. A truncated
    // reply is different: the script takes full effect and only its answer is spoilt.
    if (PlayFault(plan, request, response))
        return;
    WebScripts::Reply reply;
    // The result can be ignored because ScriptOf returned a name that has a handler.
    scripts.Handle(script, fields, reply);
    if (plan.mode == Misbehaviour::Mode::Truncated)
        return SendTruncated(reply, response);
    response.set_content(reply.body, reply.contentType.c_str());
}

bool WebFront::PlayFault(const Misbehaviour::Plan& plan, const httplib::Request& request, httplib::Response& response)
{
    switch (plan.mode)
    {
    case Misbehaviour::Mode::Silent:
        CutConnection(request);
        return true;
    case Misbehaviour::Mode::Late:
        // True lets the script answer after the delay; false, as after Stop's Interrupt, drops the
        // connection instead.
        if (misbehaviour.Wait(plan.delayMs))
            return false;
        CutConnection(request);
        return true;
    case Misbehaviour::Mode::ErrorPage:
        response.status = 500;
        response.set_content(Misbehaviour::kErrorPage, "text/html");
        return true;
    case Misbehaviour::Mode::Garbage:
        // The length is passed explicitly, so zero bytes do not end the content early; sizeof
        // needs kGarbage to be an array, not a pointer.
        response.set_content(Misbehaviour::kGarbage, sizeof Misbehaviour::kGarbage, "application/octet-stream");
        return true;
    // Truncated also lands here, because Serve needs the script's reply before it can cut it.
    default:
        return false;
    }
}

// Announces the whole length, sends the first half and gives up, which closes the
// connection mid-body.
void WebFront::SendTruncated(const WebScripts::Reply& reply, httplib::Response& response)
{
    // The provider runs after Serve has returned and the reply is gone, so it captures its own
    // copy. A body of 101 bytes is announced as 101 and 50 are sent; a body of one byte sends
    // none.
    const std::string body = reply.body;
    response.set_content_provider(body.size(), reply.contentType.c_str(),
                                  [body](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset == 0 && body.size() > 1)
                                          sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

// The server library has no way to drop a connection unanswered: find the connection's
// descriptor among the process's own and shut it down, so the library's later write
// fails and it closes the socket without sending anything.
void WebFront::CutConnection(const httplib::Request& request)
{
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return;
    while (dirent* entry = readdir(fds))
    {
        const int fd = std::atoi(entry->d_name);
        // Entries "." and ".." become 0 through atoi and are skipped with the standard streams. A
        // client socket in this same process has the two ports the other way round, so it is not
        // matched. The descriptor is shut down but not closed, because the library still owns it
        // and closes it; closing it here could free the number for another connection.
        if (fd > 2 && IsConnection(fd, request.local_port, request.remote_port))
            shutdown(fd, SHUT_RDWR);
    }
    closedir(fds);
}

void WebFront::Control(const std::string& what, const FormFields& fields, httplib::Response& response)
{
    if (what == "ping")
        return response.set_content("OK", kXml);
    if (what == "stop")
    {
        response.set_content("OK", kXml);
        // Runs on a worker thread before the "OK" is sent. The callback must not wait for Listen
        // to end, since Listen waits for its workers.
        stopRequested();
        return;
    }
    if (what == "misbehave")
        return Misbehave(fields, response);
    if (what == "pushfault")
        return PushFault(fields, response);
    if (what == "pushport")
    {
        std::lock_guard<std::mutex> lock(world.mutex);
        return response.set_content(std::to_string(world.pushPort), kXml);
    }
    if (what == "visits")
        return response.set_content(std::to_string(PageVisits(fields.Get("path"))), kXml);
    if (what == "last")
    {
        std::lock_guard<std::mutex> lock(lastMutex);
        // Scripts are named without prefix, as in "5/login.php". One not yet requested yields an
        // empty body.
        return response.set_content(lastBodies[fields.Get("script")], kXml);
    }
    if (what == "mapcall")
    {
        std::lock_guard<std::mutex> lock(lastMutex);
        mapCalls.push_back(fields.Get("call"));
        return response.set_content("OK", kXml);
    }
    if (what == "mapcalls")
        return response.set_content(MapCallLines(), "text/plain");
    response.status = 404;
    response.set_content("unknown control script " + what, "text/plain");
}

// Takes lastMutex itself, as PageVisits does, so neither may be called with it held: the mutex is
// not recursive.
std::string WebFront::MapCallLines()
{
    std::lock_guard<std::mutex> lock(lastMutex);
    std::string lines;
    for (const std::string& call : mapCalls)
        lines += call + "\n";
    return lines;
}

void WebFront::Misbehave(const FormFields& fields, httplib::Response& response)
{
    const std::string script = fields.Get("script");
    const std::string mode = fields.Get("mode");
    // Handled before the name checks, so "clear" needs no known script.
    if (mode == "clear")
    {
        if (script == "*")
            misbehaviour.ClearAll();
        else
            misbehaviour.Clear(script);
        return response.set_content("OK", kXml);
    }
    Misbehaviour::Plan plan;
    long delay = 0;
    const bool known = WebScripts::Exists(script) && Misbehaviour::ModeOfName(mode, plan.mode);
    // A missing delay means 0, but one that is present must be a number.
    if (!known || (fields.Has("delay") && !XmlFields::ParseNumber(fields.Get("delay"), delay)))
    {
        response.status = 400;
        return response.set_content("cannot misbehave: script '" + script + "', mode '" + mode + "'", "text/plain");
    }
    plan.once = fields.Get("once") == "1";
    plan.delayMs = static_cast<int>(delay);
    misbehaviour.Set(script, plan);
    response.set_content("OK", kXml);
}

void WebFront::PushFault(const FormFields& fields, httplib::Response& response)
{
    const std::string name = fields.Get("fault");
    PushFaults::Fault fault;
    // Without attached faults even "clear" falls through to the 400 below, because both conditions
    // test the pointer first.
    if (pushFaults && name == "clear")
    {
        pushFaults->ClearAll();
        return response.set_content("OK", kXml);
    }
    if (!pushFaults || !PushFaults::FaultOfName(name, fault))
    {
        response.status = 400;
        return response.set_content("cannot play push fault '" + name + "'", "text/plain");
    }
    pushFaults->Set(fault);
    response.set_content("OK", kXml);
}

void WebFront::PageServed(const std::string& path)
{
    std::lock_guard<std::mutex> lock(lastMutex);
    ++pageVisits[path];
}

int WebFront::PageVisits(const std::string& path)
{
    std::lock_guard<std::mutex> lock(lastMutex);
    // Looks up without inserting, so asking about a page that was not served adds no entry.
    auto found = pageVisits.find(path);
    return found == pageVisits.end() ? 0 : found->second;
}
