// The socket over 127.0.0.1, with a main context the test pushes and drives, against a
// bare server the test itself runs on the same thread.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <glib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "Socket.h"
#include "Loopback.h"

using Vokeri::Socket;

namespace
{

// Calls the delegate received, one entry each.
class Recorder : public Vokeri::ISocketDelegate
{
public:
    void OnRead(void* data, int length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        blocks.emplace_back(bytes, bytes + length);
        calls.push_back("read");
    }
    void OnClosed() override { calls.push_back("closed"); }
    void OnOpened() override { calls.push_back("opened"); }
    void OnOpenFailed() override { calls.push_back("open failed"); }
    void OnError() override { calls.push_back("error"); }

    std::vector<std::string> calls;
    std::vector<std::vector<uint8_t>> blocks;
};

// A listening socket on 127.0.0.1 and the one connection it accepts.
class BareServer
{
public:
    BareServer() { listener = ListenOnLoopback(4, port); }
    ~BareServer()
    {
        Hang();
        if (listener >= 0)
            close(listener);
    }
    // Without waiting: the client connects only as its context runs.
    bool TryAccept()
    {
        pollfd ready{listener, POLLIN, 0};
        if (poll(&ready, 1, 0) != 1)
            return false;
        peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        const int on = 1;
        setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return peer >= 0;
    }
    void Send(const std::vector<uint8_t>& bytes)
    {
        ASSERT_EQ(send(peer, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    }
    void Hang()
    {
        if (peer >= 0)
            close(peer);
        peer = -1;
    }

    int listener = -1;
    int peer = -1;
    int port = 0;
};

class SocketTest : public ::testing::Test
{
protected:
    SocketTest() : context(g_main_context_new()) { g_main_context_push_thread_default(context); }
    ~SocketTest() override
    {
        socket.reset();
        while (g_main_context_iteration(context, FALSE))
        {
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // Runs the context until the condition holds; false after 10 s without it.
    bool RunUntil(const std::function<bool()>& condition)
    {
        const gint64 giveUp = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
        while (!condition())
        {
            if (g_get_monotonic_time() > giveUp)
                return false;
            g_main_context_iteration(context, FALSE);
            g_usleep(200);
        }
        return true;
    }

    bool OpenToServer()
    {
        socket->SetDelegate(&recorder, 47);
        socket->Open("127.0.0.1", server.port, Socket::kKeepAlive | Socket::kNoDelay);
        return RunUntil([&] { return server.TryAccept(); }) && RunUntil([&] { return !recorder.calls.empty(); }) &&
               recorder.calls == std::vector<std::string>{"opened"};
    }

    static std::vector<uint8_t> Stream(size_t length)
    {
        std::vector<uint8_t> bytes(length);
        for (size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<uint8_t>(i * 13 + 5);
        return bytes;
    }

    GMainContext* context;
    BareServer server;
    Recorder recorder;
    std::unique_ptr<Socket> socket = std::make_unique<Socket>();
};

} // namespace

TEST_F(SocketTest, BlocksArriveWholeWhateverTheSegmentation)
{
    ASSERT_TRUE(OpenToServer());
    const std::vector<uint8_t> stream = Stream(47 * 4);
    struct Case
    {
        const char* name;
        std::vector<size_t> pieces; // segment sizes; the client reads between them
    };
    const Case cases[] = {
        {"1-byte segments", std::vector<size_t>(47 * 4, 1)},
        {"20 then 27", {20, 27, 20, 27, 20, 27, 20, 27}},
        {"two blocks at once", {94, 94}},
        {"split across reads", {30, 60, 98}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recorder.blocks.clear();
        size_t at = 0;
        for (size_t piece : c.pieces)
        {
            server.Send(std::vector<uint8_t>(stream.begin() + at, stream.begin() + at + piece));
            at += piece;
            const size_t whole = at / 47;
            ASSERT_TRUE(RunUntil([&] { return recorder.blocks.size() == whole; }));
        }
        ASSERT_EQ(recorder.blocks.size(), 4u);
        for (size_t b = 0; b < 4; ++b)
            EXPECT_EQ(recorder.blocks[b], std::vector<uint8_t>(stream.begin() + 47 * b, stream.begin() + 47 * (b + 1)));
    }
}

TEST_F(SocketTest, TheServerClosingIsReportedOnceAndClosesTheSocket)
{
    ASSERT_TRUE(OpenToServer());
    server.Send(Stream(20)); // half a block, never completed
    server.Hang();
    ASSERT_TRUE(RunUntil([&] { return recorder.calls.size() == 2; }));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(socket->IsOpen());
    EXPECT_TRUE(recorder.blocks.empty());
    const uint8_t byte = 1;
    EXPECT_FALSE(socket->Write(&byte, 1));
}

TEST_F(SocketTest, AReopenedSocketStartsAFreshBlock)
{
    ASSERT_TRUE(OpenToServer());
    server.Send(Stream(47 + 30)); // one block and most of the next, in one segment
    ASSERT_TRUE(RunUntil([&] { return recorder.blocks.size() == 1; }));
    recorder.blocks.clear();
    socket->Close();
    server.Hang();
    recorder.calls.clear();
    ASSERT_TRUE(OpenToServer());
    const std::vector<uint8_t> block = Stream(47);
    server.Send(block);
    ASSERT_TRUE(RunUntil([&] { return recorder.blocks.size() == 1; }));
    EXPECT_EQ(recorder.blocks[0], block);
}

TEST_F(SocketTest, ARefusedConnectionFailsToOpen)
{
    const int port = server.port;
    close(server.listener);
    server.listener = -1;
    socket->SetDelegate(&recorder, 47);
    socket->Open("127.0.0.1", port, 0);
    ASSERT_TRUE(RunUntil([&] { return !recorder.calls.empty(); }));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"open failed"});
    EXPECT_FALSE(socket->IsOpen());
}

TEST_F(SocketTest, WritesReachTheServerAndFailBeforeOpen)
{
    const uint8_t early[3] = {1, 2, 3};
    EXPECT_FALSE(socket->Write(early, 3));
    ASSERT_TRUE(OpenToServer());
    const std::vector<uint8_t> block = Stream(47);
    ASSERT_TRUE(socket->Write(block.data(), 47));
    std::vector<uint8_t> got(47);
    size_t at = 0;
    while (at < got.size())
    {
        const ssize_t n = recv(server.peer, got.data() + at, got.size() - at, 0);
        ASSERT_GT(n, 0);
        at += static_cast<size_t>(n);
    }
    EXPECT_EQ(got, block);
}

// A server that reads nothing: the kernel's buffers fill, then writes are refused whole
// at once instead of blocking. The kernel makes room again when it likes (late
// acknowledgements free its buffers, it grows them, a window probe opens the window),
// so a write after a refusal may go: every write is counted, and what reaches the
// server must be exactly the accepted frames, whole and in order.
TEST_F(SocketTest, WritesToAStalledServerAreRefusedWithoutBlocking)
{
    ASSERT_TRUE(OpenToServer());
    const std::vector<uint8_t> block = Stream(47);
    size_t written = 0;
    while (socket->Write(block.data(), 47))
        ASSERT_LT(++written, 10000000u);
    EXPECT_GT(written, 0u);
    // More writes against the full buffers, refused or taken as the kernel decides.
    for (int i = 0; i < 1000; ++i)
        written += socket->Write(block.data(), 47) ? 1 : 0;
    EXPECT_TRUE(socket->IsOpen());

    // Drain the server until the client's queue has gone out, then close the client so
    // that the end of the stream says nothing more is coming.
    fcntl(server.peer, F_SETFL, O_NONBLOCK);
    std::vector<uint8_t> chunk(65536);
    size_t total = 0;
    bool inOrder = true;
    bool ended = false;
    const auto drain = [&] {
        const ssize_t n = recv(server.peer, chunk.data(), chunk.size(), 0);
        for (ssize_t i = 0; i < n; ++i)
            inOrder = inOrder && chunk[i] == block[(total + i) % 47];
        if (n > 0)
            total += static_cast<size_t>(n);
        ended = ended || n == 0;
    };
    ASSERT_TRUE(RunUntil([&] {
        drain();
        return ended || total >= written * 47;
    }));
    socket->Close();
    ASSERT_TRUE(RunUntil([&] {
        drain();
        return ended;
    }));
    EXPECT_EQ(total, written * 47);
    EXPECT_TRUE(inOrder);
}
