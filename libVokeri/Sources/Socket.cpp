/*
 * Turns the events of TcpClient into delegate calls and its byte stream into blocks of one length.
 * SetDelegate comes first, as it sets both the receiver and the block length; Open then only
 * starts the connect, and Write refuses until OnConnected has set the open flag. Received chunks
 * pass through the cutter, which carries an unfinished block over to the next chunk.
 */
#include "Socket.h"

#include "SystemLog.h"

namespace Vokeri
{

Socket::Socket() : client(*this)
{
}

Socket::~Socket()
{
    client.Close();
}

void Socket::SetDelegate(ISocketDelegate* newDelegate, int readBlockLength)
{
    delegate = newDelegate;
    cutter.Reset(readBlockLength);
}

bool Socket::Open(const char* host, int port, unsigned options)
{
    Close();
    TcpClient::Options chosen;
    chosen.keepAlive = (options & kKeepAlive) != 0;
    chosen.noDelay = (options & kNoDelay) != 0;
    client.Connect(host ? host : "", port, chosen);
    return true;
}

void Socket::Close()
{
    ++generation;
    open = false;
    client.Close();
    // Drops a partly filled block, so that the first byte of the next connection starts a new one;
    // the block length stays.
    cutter.Reset(cutter.BlockLength());
}

bool Socket::Write(const unsigned char* bytes, int length)
{
    if (!open)
    {
        SystemLog::Write("Sventura su writedata");
        return false;
    }
    std::string why;
    switch (client.Write(bytes, static_cast<size_t>(length), &why))
    {
    case TcpClient::WriteResult::Written:
        return true;
    case TcpClient::WriteResult::NoRoom:
        SystemLog::Write("Stream write error: the server takes no more data; %d bytes dropped", length);
        return false;
    default:
        SystemLog::Write("Stream write error: %s", why.c_str());
        return false;
    }
}

void Socket::OnConnected()
{
    open = true;
    if (delegate)
        delegate->OnOpened();
}

void Socket::OnConnectFailed(const std::string& why)
{
    SystemLog::Write("Stream open error: %s", why.c_str());
    if (delegate)
        delegate->OnOpenFailed();
}

void Socket::OnReceived(const uint8_t* data, size_t length)
{
    // OnRead may call Close or Open, and both raise generation; the saved value tells the loop to
    // drop the rest of the old connection's bytes.
    const unsigned current = generation;
    size_t used = 0;
    while (used < length)
    {
        used += cutter.Take(data + used, length - used);
        // With 47-byte blocks and an empty cutter, a chunk of 100 bytes gives two OnRead calls and
        // leaves 6 bytes waiting.
        if (!cutter.Complete() || !delegate)
            continue;
        delegate->OnRead(cutter.Block(), cutter.BlockLength());
        if (generation != current)
            return; // the delegate closed the socket
    }
}

void Socket::OnEnded()
{
    if (delegate)
        delegate->OnClosed();
    Close();
}

void Socket::OnFailed(int code, const std::string& why)
{
    SystemLog::Write("Read in err: %d (%s)", code, why.c_str());
    if (delegate)
        delegate->OnError();
}

} // namespace Vokeri
