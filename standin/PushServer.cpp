/*
 * Runs the push server's sockets on one thread. A poll loop accepts connections, gathers received
 * bytes into blocks for the rules and appends the resulting frames to each receiver's output,
 * which is written once its socket is ready. Bind has to come before Start, and Stop ends the loop
 * through a pipe and joins the thread. The destructor stops first, because the connection map it
 * then walks has no lock.
 */
#include "PushServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

using Vokeri::PushFrame;

namespace
{

const size_t kMidFrameBytes = 20;
const int kPollMs = 50; // how soon a cleared stall is noticed

void MakeNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

PushServer::PushServer(World& world, PushFaults& faults) : world(world), faults(faults), rules(world)
{
}

PushServer::~PushServer()
{
    Stop();
    for (auto& entry : connections)
        close(entry.second.fd);
    if (listener >= 0)
        close(listener);
}

int PushServer::Bind(int port)
{
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    // A connection can vanish between poll and accept; a blocking listener would then hold up the
    // whole loop.
    MakeNonBlocking(listener);
    // For port 0 this is the port the system chose, read back by getsockname.
    return ntohs(address.sin_port);
}

void PushServer::Start()
{
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    thread = std::thread([this] { Serve(); });
}

void PushServer::Stop()
{
    // Also covers a repeated call, such as the destructor's after an explicit Stop: a joined
    // thread is no longer joinable.
    if (!thread.joinable())
        return;
    const char byte = 0;
    if (write(wake[1], &byte, 1) < 0)
        return;
    thread.join();
    close(wake[0]);
    close(wake[1]);
}

void PushServer::Serve()
{
    std::vector<pollfd> polled;
    std::vector<int> numbers;
    for (;;)
    {
        const bool stalled = faults.Stalled();
        polled.assign({{wake[0], POLLIN, 0}, {listener, POLLIN, 0}});
        // Runs parallel to polled; the first two places belong to the pipe and the listener.
        numbers.assign(2, 0);
        for (const auto& entry : connections)
        {
            // A stall leaves the connections out of the poll, so their bytes wait in the system;
            // new connections are still accepted.
            if (stalled)
                break;
            // Asking for POLLOUT without output would make poll return at once for each writable
            // socket, and the loop would spin.
            const short events = entry.second.output.empty() ? POLLIN : POLLIN | POLLOUT;
            polled.push_back({entry.second.fd, events, 0});
            numbers.push_back(entry.first);
        }
        if (poll(polled.data(), polled.size(), kPollMs) < 0 && errno != EINTR)
            return;
        if (polled[0].revents)
            return;
        if (polled[1].revents & POLLIN)
            Accept();
        for (size_t i = 2; i < polled.size(); ++i)
        {
            auto found = connections.find(numbers[i]);
            if (found == connections.end())
                continue;
            // A failed write skips the read. Hang-ups and errors also go to the read, whose result
            // reveals them. The size limit drops a client that does not take its frames.
            const bool keep =
                (!(polled[i].revents & POLLOUT) || WriteTo(found->second)) &&
                (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR)) || ReadFrom(numbers[i], found->second)) &&
                found->second.output.size() <= kMaxWaiting;
            if (!keep)
                Drop(numbers[i]);
        }
    }
}

void PushServer::Accept()
{
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    const int on = 1;
    // Small frames leave at once instead of being held back to be merged, which the one-byte
    // segments of split mode need too.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // A running number, not the descriptor, which the system reuses after a close.
    const int number = nextNumber++;
    Connection& connection = connections[number];
    connection.fd = fd;
    connection.input.Reset(static_cast<int>(PushFrame::kSize));
    rules.Connected(number);
}

bool PushServer::ReadFrom(int number, Connection& connection)
{
    uint8_t bytes[4096];
    const ssize_t count = recv(connection.fd, bytes, sizeof bytes, 0);
    // Zero means the other side closed; EAGAIN and EINTR keep the connection, and the negative
    // count skips the loop.
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))
        return false;
    std::vector<PushRules::Outgoing> out;
    for (size_t used = 0; count > 0 && used < static_cast<size_t>(count);)
    {
        // One read may hold several blocks or end inside one: 100 bytes from a fresh start make
        // two frames of 47 and leave 6 for the next read.
        used += connection.input.Take(bytes + used, static_cast<size_t>(count) - used);
        if (!connection.input.Complete())
            continue;
        if (!rules.Received(number, connection.input.Block(), faults.AnswersKeepAlives(), out))
        {
            // Frames produced by earlier blocks of this read still go out to their receivers.
            Queue(out);
            return false;
        }
    }
    Queue(out);
    return true;
}

// In split mode one byte a call, so that every byte leaves as a segment of its own.
bool PushServer::WriteTo(Connection& connection)
{
    const size_t length = faults.Splitting() ? 1 : connection.output.size();
    const ssize_t sent = send(connection.fd, connection.output.data(), length, MSG_NOSIGNAL);
    if (sent < 0)
        return errno == EAGAIN || errno == EINTR;
    // send may take just a part; the rest waits for the next POLLOUT.
    connection.output.erase(0, static_cast<size_t>(sent));
    return !(connection.closeWhenSent && connection.output.empty());
}

void PushServer::Queue(const std::vector<PushRules::Outgoing>& out)
{
    for (PushRules::Outgoing outgoing : out)
    {
        auto found = connections.find(outgoing.connection);
        // Nothing may follow a frame that was cut short.
        if (found == connections.end() || found->second.closeWhenSent)
            continue;
        uint8_t wire[PushFrame::kSize];
        PushFrame::ToWire(outgoing.frame, wire);
        // Asked after the skip above, so a one-time fault is not spent on a frame that is not
        // queued.
        if (faults.TakeCorrupt())
            wire[PushFrame::kCheckedBytes] ^= 0xFF;
        size_t length = sizeof wire;
        if (faults.TakeCloseMidFrame())
        {
            length = kMidFrameBytes;
            found->second.closeWhenSent = true;
        }
        found->second.output.append(reinterpret_cast<const char*>(wire), length);
    }
}

void PushServer::Drop(int number)
{
    auto found = connections.find(number);
    if (found == connections.end())
        return;
    close(found->second.fd);
    connections.erase(found);
    std::vector<PushRules::Outgoing> out;
    // The others' frames are only queued here; later rounds of the loop write them.
    rules.Disconnected(number, out);
    Queue(out);
}
