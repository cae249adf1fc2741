#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _GCancellable GCancellable;
typedef struct _GMainContext GMainContext;
typedef struct _GSocketConnection GSocketConnection;
typedef struct _GSource GSource;

// A non-blocking TCP client over GLib's GIO: host resolution, connect, reads as they
// come, and writes that never block. Its sources attach to the thread-default main
// context of the thread that calls Connect, so every event arrives on the thread that
// runs that context; the object is used on that thread only.
//
// Writes go straight to the kernel; what the kernel does not take waits in a queue of
// at most kMaxQueued bytes, sent as the socket becomes writable. A write that would
// overflow the queue is refused whole, so a peer that stops reading never blocks the
// caller and no partial write ever reaches the wire.
class TcpClient
{
public:
    class Listener
    {
    public:
        virtual void OnConnected() = 0;
        virtual void OnConnectFailed(const std::string& why) = 0;
        // Bytes arrived. The listener may Close the client from inside.
        virtual void OnReceived(const uint8_t* data, size_t length) = 0;
        // The peer ended the connection.
        virtual void OnEnded() = 0;
        // Reading failed after the connection was made; `code` is GIO's error code.
        virtual void OnFailed(int code, const std::string& why) = 0;

    protected:
        ~Listener() = default;
    };

    struct Options
    {
        bool keepAlive = false; // SO_KEEPALIVE
        bool noDelay = false;   // TCP_NODELAY
    };

    enum class WriteResult
    {
        Written, // sent or queued whole
        NotConnected,
        NoRoom, // the kernel's buffer and the queue are full: nothing written
        Failed, // the system refused the write
    };

    static constexpr size_t kMaxQueued = 4096;
    static constexpr size_t kReadChunk = 64 * 1024;

    explicit TcpClient(Listener& listener);
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Starts connecting (closing any earlier connection); the outcome comes later as
    // OnConnected or OnConnectFailed.
    void Connect(const std::string& host, int port, const Options& options);
    // Ends the connection or the attempt; no listener call follows.
    void Close();
    bool IsConnected() const { return connection != nullptr; }
    WriteResult Write(const uint8_t* data, size_t length, std::string* why = nullptr);

private:
    struct Callbacks; // GLib's entry points, in the source file
    void Connected(GSocketConnection* made, const Options& options);
    void ReadOnce();
    bool FlushQueue(std::string* why);
    GSource* Watch(int condition); // G_IO_OUT watches for writing, the rest for reading
    void DropSource(GSource*& source);

    Listener& listener;
    GMainContext* context = nullptr; // of the thread that connected
    GCancellable* attempt = nullptr; // the connect in progress
    GSocketConnection* connection = nullptr;
    GSource* readSource = nullptr;
    GSource* writeSource = nullptr; // only while the queue holds bytes
    std::vector<uint8_t> queue;     // bytes the kernel has not taken yet
    std::vector<uint8_t> readBuffer;
    Options pendingOptions;
};
