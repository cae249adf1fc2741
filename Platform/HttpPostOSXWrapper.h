#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The bounds of one post: its time-out (15 s by default) and the largest reply taken;
// replies are small XML texts, pictures pass a larger limit of their own.
struct HttpPostLimits
{
    double timeoutSeconds = 15.0;
    std::size_t replyLimit = 1024 * 1024;
};

// One synchronous HTTP POST of a form body to http://host:port/path, through libcurl.
// Plain HTTP, no proxy, no signals, a fresh connection per call (nothing of one post is
// kept for the next). The reply body, whatever the HTTP status, is the reply; failure
// means no complete body came back: no connection, refused, time-out, a body cut short
// or one larger than the caller's limit. Safe to call from several threads at once.
class HttpPostOSXWrapper
{
public:
    using Limits = HttpPostLimits;

    // True when a whole reply body came back; `reply` is then resized to it. On false
    // `reply` is left as it was and, when `error` is given, it says what failed.
    static bool SyncPostHost(const std::string& host, int port, const std::string& path, const std::string& body,
                             std::vector<unsigned char>& reply, const Limits& limits = Limits(),
                             std::string* error = nullptr);

    // Any thread, once the program is ending: every post in flight fails at once and
    // every later one fails without connecting, so no thread waits out a time-out.
    static void AbandonAll();

    // "http://host:port/path"; the port is always written, 80 included.
    static std::string UrlOf(const std::string& host, int port, const std::string& path);
};
