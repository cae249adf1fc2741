/*
 * Turns a field list into a form body, posts it and waits for the reply. Both PostRequest forms
 * end in PostRequestBase, the Text one by way of the Block one, so notices and limits are handled
 * in one place.
 */
#include "HttpPost.h"

#include <cstdio>

#include "HttpPostOSXWrapper.h"
#include "MessageCodes.h"

namespace Vokeri
{

std::string HttpPost::BodyOf(char const* const* fields)
{
    std::string body;
    if (!fields)
        return body;
    // Only a null name ends the list; a null value is sent as an empty one: {"id", "7", "x", null,
    // null} gives "id=7&x=&".
    for (; fields[0]; fields += 2)
    {
        body += fields[0];
        body += '=';
        body += fields[1] ? fields[1] : "";
        body += '&';
    }
    return body;
}

bool HttpPost::PostRequestBase(char const* host, int port, char const* path, char const* const* fields, Block& reply,
                               std::size_t replyLimit) const
{
    HttpPostOSXWrapper::Limits limits;
    limits.timeoutSeconds = timeoutSeconds;
    limits.replyLimit = replyLimit;
    const std::string body = BodyOf(fields);
    std::string error;
    if (responses)
        responses->Put(Response::WebRequestStarted, -1);
    const bool replied = HttpPostOSXWrapper::SyncPostHost(host, port, path, body, reply, limits, &error);
    // Put before the result is looked at, so a failed post also closes its WebRequestStarted.
    if (responses)
        responses->Put(Response::WebRequestEnded, -1);
    if (!replied)
        std::printf("%s\n", error.c_str());
    return replied;
}

bool HttpPost::PostRequest(Text const& host, int port, Text const& prefix, char const* script,
                           char const* const* fields, Block& reply, std::size_t replyLimit) const
{
    const std::string path = prefix + script;
    if (PostRequestBase(host.c_str(), port, path.c_str(), fields, reply, replyLimit))
        return true;
    // PostRequestBase leaves the block alone on failure; without this the caller could take
    // earlier contents for a reply.
    reply.clear();
    return false;
}

bool HttpPost::PostRequest(Text const& host, int port, Text const& prefix, char const* script,
                           char const* const* fields, Text& reply, std::size_t replyLimit) const
{
    Block bytes;
    if (!PostRequest(host, port, prefix, script, fields, bytes, replyLimit))
    {
        reply.clear();
        return false;
    }
    reply.assign(bytes.begin(), bytes.end());
    return true;
}

}
