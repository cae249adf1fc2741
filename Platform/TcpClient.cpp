/*
 * Runs one non-blocking TCP connection on a GLib main context and reports its events to a
 * Listener. Connect starts an asynchronous attempt, whose callback hands the new socket to
 * Connected; that starts the read source, and each read wake-up takes at most one chunk. Write
 * tries the socket first and queues what is left, which a write source drains through FlushQueue.
 * Close clears whichever of these exist, so Connect and the destructor can both rely on it.
 */
#include "TcpClient.h"

#include <gio/gio.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

namespace
{

const char* const kOwnerKey = "vokeri-tcp-owner";

// Takes over the error: the text is copied before the error is freed, so the caller must not use
// its pointer afterwards.
std::string Describe(GError* error)
{
    const std::string text = error ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

} // namespace

struct TcpClient::Callbacks
{
    // Runs also for an attempt that Close has cancelled. The finish call comes first because it
    // collects the connection or the error, which must be released even when the owner is gone.
    static void ConnectDone(GObject* source, GAsyncResult* result, gpointer cancellable)
    {
        GError* error = nullptr;
        GSocketConnection* made = g_socket_client_connect_to_host_finish(G_SOCKET_CLIENT(source), result, &error);
        auto* self = static_cast<TcpClient*>(g_object_get_data(G_OBJECT(cancellable), kOwnerKey));
        // Gives back the reference Connect took for this callback, which kept the owner lookup
        // valid even after Close dropped the client's own.
        g_object_unref(G_OBJECT(cancellable));
        if (!self)
        {
            // A connection may have been made just before the cancel, so either outcome is
            // released here.
            g_clear_error(&error);
            if (made)
                g_object_unref(made);
            return;
        }
        g_object_set_data(G_OBJECT(self->attempt), kOwnerKey, nullptr);
        g_clear_object(&self->attempt);
        if (!made)
            return self->listener.OnConnectFailed(Describe(error));
        self->Connected(made, self->pendingOptions);
    }

    static gboolean Readable(GSocket*, GIOCondition, gpointer self)
    {
        static_cast<TcpClient*>(self)->ReadOnce();
        // GLib does not revive a source destroyed during its own callback, so ReadOnce or the
        // listener may drop it before this returns.
        return G_SOURCE_CONTINUE;
    }

    static gboolean Writable(GSocket*, GIOCondition, gpointer self)
    {
        static_cast<TcpClient*>(self)->FlushQueue(nullptr);
        return G_SOURCE_CONTINUE;
    }
};

TcpClient::TcpClient(Listener& listener) : listener(listener), readBuffer(kReadChunk)
{
    queue.reserve(kMaxQueued);
}

TcpClient::~TcpClient()
{
    Close();
}

void TcpClient::Connect(const std::string& host, int port, const Options& options)
{
    Close();
    context = g_main_context_ref_thread_default();
    pendingOptions = options;
    // The attempt's callback finds its owner through the cancellable, which the pending
    // operation keeps alive: Close clears the owner, so a late callback does nothing.
    attempt = g_cancellable_new();
    g_object_set_data(G_OBJECT(attempt), kOwnerKey, this);
    GSocketClient* client = g_socket_client_new();
    // This second reference belongs to ConnectDone; the first is the one held in attempt.
    g_object_ref(attempt);
    g_socket_client_connect_to_host_async(client, host.c_str(), static_cast<guint16>(port), attempt,
                                          Callbacks::ConnectDone, attempt);
    g_object_unref(client);
}

void TcpClient::Connected(GSocketConnection* made, const Options& options)
{
    connection = made;
    GSocket* socket = g_socket_connection_get_socket(connection);
    // On a blocking socket, the receive and send calls would stall the main loop.
    g_socket_set_blocking(socket, FALSE);
    if (options.keepAlive)
        g_socket_set_keepalive(socket, TRUE);
    if (options.noDelay)
        g_socket_set_option(socket, IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
    readSource = Watch(G_IO_IN | G_IO_HUP | G_IO_ERR);
    listener.OnConnected();
}

GSource* TcpClient::Watch(int condition)
{
    const GSocketSourceFunc callback = (condition & G_IO_OUT) ? Callbacks::Writable : Callbacks::Readable;
    GSocket* socket = g_socket_connection_get_socket(connection);
    GSource* source = g_socket_create_source(socket, static_cast<GIOCondition>(condition), nullptr);
    g_source_set_callback(source, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(callback)), this, nullptr);
    g_source_attach(source, context);
    return source;
}

void TcpClient::DropSource(GSource*& source)
{
    if (!source)
        return;
    g_source_destroy(source);
    g_source_unref(source);
    source = nullptr;
}

void TcpClient::Close()
{
    if (attempt)
    {
        // The owner is cleared before the cancel, so ConnectDone finds null whenever it runs.
        g_object_set_data(G_OBJECT(attempt), kOwnerKey, nullptr);
        g_cancellable_cancel(attempt);
        g_clear_object(&attempt);
    }
    DropSource(readSource);
    DropSource(writeSource);
    queue.clear();
    if (connection)
    {
        g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
        g_clear_object(&connection);
    }
    if (context)
    {
        g_main_context_unref(context);
        context = nullptr;
    }
}

// One receive per wake-up: the source is level-triggered, so what is left wakes it again.
void TcpClient::ReadOnce()
{
    GError* error = nullptr;
    GSocket* socket = g_socket_connection_get_socket(connection);
    const gssize count =
        g_socket_receive(socket, reinterpret_cast<gchar*>(readBuffer.data()), readBuffer.size(), nullptr, &error);
    if (count > 0)
        return listener.OnReceived(readBuffer.data(), static_cast<size_t>(count));
    if (count == 0)
    {
        // An ended stream stays readable, so a kept source would wake the loop without pause. The
        // connection itself stays until Close, and IsConnected still returns true.
        DropSource(readSource);
        return listener.OnEnded();
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK))
        return g_clear_error(&error);
    const int code = error ? error->code : -1;
    DropSource(readSource);
    listener.OnFailed(code, Describe(error));
}

TcpClient::WriteResult TcpClient::Write(const uint8_t* data, size_t length, std::string* why)
{
    if (!connection)
        return WriteResult::NotConnected;
    // Older bytes go first to keep the stream in order. If some remain, the direct send below is
    // skipped and the new bytes queue behind them.
    if (!FlushQueue(why))
        return WriteResult::Failed;
    size_t sent = 0;
    if (queue.empty())
    {
        GError* error = nullptr;
        GSocket* socket = g_socket_connection_get_socket(connection);
        const gssize count = g_socket_send(socket, reinterpret_cast<const gchar*>(data), length, nullptr, &error);
        if (count < 0 && !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK))
        {
            const std::string text = Describe(error);
            if (why)
                *why = text;
            return WriteResult::Failed;
        }
        g_clear_error(&error);
        sent = count < 0 ? 0 : static_cast<size_t>(count);
    }
    if (sent == length)
        return WriteResult::Written;
    // A write the kernel took only in part must still reach the wire whole.
    if (sent == 0 && queue.size() + length > kMaxQueued)
        return WriteResult::NoRoom;
    // If the queue is empty and the kernel takes 7000 of 10000 bytes, the last 3000 are queued. If
    // it takes none, the limit decides: 4000 queued plus 100 new makes 4100, over 4096, which gave
    // NoRoom above.
    queue.insert(queue.end(), data + sent, data + length);
    if (!writeSource)
        writeSource = Watch(G_IO_OUT);
    return WriteResult::Written;
}

// Sends what the queue holds; false when the system refused it (the queue is dropped).
bool TcpClient::FlushQueue(std::string* why)
{
    if (queue.empty())
        return true;
    GError* error = nullptr;
    GSocket* socket = g_socket_connection_get_socket(connection);
    const gssize count =
        g_socket_send(socket, reinterpret_cast<const gchar*>(queue.data()), queue.size(), nullptr, &error);
    if (count < 0 && !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK))
    {
        const std::string text = Describe(error);
        if (why)
            *why = text;
        queue.clear();
        DropSource(writeSource);
        return false;
    }
    g_clear_error(&error);
    if (count > 0)
        queue.erase(queue.begin(), queue.begin() + count);
    // A socket with room to send counts as writable all the time, so a source left on an empty
    // queue would spin the loop.
    if (queue.empty())
        DropSource(writeSource);
    return true;
}
