#pragma once
#include "BlockCutter.h"
#include "ISocketDelegate.h"
#include "TcpClient.h"

#include <cstdint>

namespace Vokeri
{

// The engine's TCP connection to a push server: connects, cuts the incoming bytes into
// blocks of a fixed length and writes whole buffers without ever blocking. Every call
// and every delegate call happens on the thread that opened it (the engine thread,
// whose main context delivers the socket's events).
class Socket : private TcpClient::Listener
{
public:
    // Connect option bits of the log-in reply.
    enum : unsigned
    {
        kKeepAlive = 1,    // SO_KEEPALIVE
        kNoDelay = 2,      // TCP_NODELAY
        kLowWaterMark = 4, // SO_SNDLOWAT: Linux cannot set it; ignored
    };

    Socket();
    virtual ~Socket();

    // A fresh read buffer of the block length, read position 0.
    void SetDelegate(ISocketDelegate* delegate, int readBlockLength);
    // Starts connecting (any earlier connection is closed first); the outcome comes as
    // OnOpened or OnOpenFailed. Always true.
    bool Open(const char* host, int port, unsigned options);
    // No delegate call follows.
    void Close();
    // False when not open, or when the bytes could not be written whole at once (the
    // peer stopped reading, or the system refused): nothing of them is sent then.
    bool Write(const unsigned char* bytes, int length);
    bool IsOpen() const { return open; }

private:
    void OnConnected() override;
    void OnConnectFailed(const std::string& why) override;
    void OnReceived(const uint8_t* data, size_t length) override;
    void OnEnded() override;
    void OnFailed(int code, const std::string& why) override;

    TcpClient client;
    ISocketDelegate* delegate = nullptr;
    BlockCutter cutter;
    bool open = false;
    unsigned generation = 0; // changes at every Open and Close, so a read loop sees a Close
};

} // namespace Vokeri
