#pragma once
#include <cstddef>

#include "Block.h"
#include "ClientMessages.h"
#include "Text.h"

namespace Vokeri
{

// The engine's entry to the web scripts: one synchronous form POST to
// http://host:port/prefix+script, its reply handed back whole. Every post is wrapped
// in the busy notices WebRequestStarted and WebRequestEnded on the response queue,
// put from the posting thread (the engine thread or the UI thread).
//
// Field list: a null-terminated array of pointers alternating name and value, sent as
// "name=value&" per pair in order (so a body ends with "&"); null means an empty body.
// Names and values go as they are: the request layer encodes its values first.
class HttpPost
{
public:
    // The largest reply taken from an ordinary script, and from a picture download.
    static constexpr std::size_t kReplyLimit = 1024 * 1024;
    static constexpr std::size_t kPictureReplyLimit = 16 * 1024 * 1024;
    static constexpr double kTimeoutSeconds = 15.0;

    // `responses` receives the busy notices; null posts without them.
    explicit HttpPost(ResponseMessages* responses = nullptr) : responses(responses) {}
    void SetResponseQueue(ResponseMessages* queue) { responses = queue; }
    // The 15 s of every post; tests shorten it.
    void SetTimeout(double seconds) { timeoutSeconds = seconds; }

    // True when a whole reply came; the reply then holds the body, else it is emptied.
    bool PostRequest(Text const& host, int port, Text const& prefix, char const* script, char const* const* fields,
                     Text& reply, std::size_t replyLimit = kReplyLimit) const;
    bool PostRequest(Text const& host, int port, Text const& prefix, char const* script, char const* const* fields,
                     Block& reply, std::size_t replyLimit = kReplyLimit) const;
    // The bridge's result; on false `reply` is left as it was and the failure is
    // printed on standard output.
    bool PostRequestBase(char const* host, int port, char const* path, char const* const* fields, Block& reply,
                         std::size_t replyLimit = kReplyLimit) const;

    static std::string BodyOf(char const* const* fields);

private:
    // Both written by the owner before any post; read by every posting thread.
    ResponseMessages* responses;
    double timeoutSeconds = kTimeoutSeconds;
};

}
