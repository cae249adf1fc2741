#pragma once

namespace Vokeri
{

// What a Socket reports, on the thread that opened it.
class ISocketDelegate
{
public:
    // One complete block of the read block length has arrived.
    virtual void OnRead(void* data, int length) = 0;
    // The server ended the connection.
    virtual void OnClosed() = 0;
    // The connection is open both ways.
    virtual void OnOpened() = 0;
    // An error before the connection was open (unknown host, refused, unreachable).
    virtual void OnOpenFailed() = 0;
    // An error after it was open.
    virtual void OnError() = 0;

protected:
    ~ISocketDelegate() = default;
};

} // namespace Vokeri
