/*
 * Posts a form body with a blocking libcurl transfer and collects the reply in memory up to a
 * limit. SyncPostHost builds a fresh Request and Receiver per call, so concurrent posts share only
 * the one-time library set-up and the abandoned flag. That flag is checked before connecting and
 * again from the progress callback during the transfer; nothing here resets it.
 */
#include "HttpPostOSXWrapper.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace
{

std::atomic<bool> abandoned{false};

// libcurl progress callback, called about once a second and on every wake of the
// transfer; nonzero aborts it with CURLE_ABORTED_BY_CALLBACK.
int StopWhenAbandoned(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return abandoned.load() ? 1 : 0;
}

struct Receiver
{
    std::vector<unsigned char> bytes;
    std::size_t limit = 0;
    bool overflowed = false;
};

// libcurl write callback; returning less than asked makes the transfer fail with
// CURLE_WRITE_ERROR, which is how an oversize reply is refused without reading it all.
size_t Receive(char* data, size_t size, size_t count, void* user)
{
    auto* receiver = static_cast<Receiver*>(user);
    const size_t length = size * count;
    // The check comes before the copy, so the buffer never grows past the limit. With a limit of
    // 1048576 and 1040000 bytes held, a block of 16384 would make 1056384 and is refused.
    if (receiver->bytes.size() + length > receiver->limit)
    {
        receiver->overflowed = true;
        return 0;
    }
    receiver->bytes.insert(receiver->bytes.end(), data, data + length);
    return length;
}

void InitialiseCurlOnce()
{
    // libcurl's global set-up must not run twice at once, so simultaneous first posts wait here
    // for the one that performs it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns the handle and what libcurl only points to, the header list and the error buffer, so they
// last as long as the handle. Both free functions accept null, which covers a request that was
// only partly prepared.
struct Request
{
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Request()
    {
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
};

// Prepares the POST: the form content type, no "Expect: 100-continue" round trip,
// no proxy from the environment, no signals (time-outs on any thread), the time-out.
bool CreateHostRequest(Request& request, const std::string& url, const std::string& body,
                       const HttpPostOSXWrapper::Limits& limits, Receiver& receiver)
{
    request.curl = curl_easy_init();
    if (!request.curl)
        return false;
    request.headers = curl_slist_append(request.headers, "Content-type: application/x-www-form-urlencoded");
    request.headers = curl_slist_append(request.headers, "Expect:");
    CURL* curl = request.curl;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the body, so `body` must stay alive and unchanged
    // until the transfer is over. The explicit size lets it contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, request.headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    // Seconds become whole milliseconds, 15.0 giving 15000. A result of 0 means no time-out at all
    // to libcurl.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutSeconds * 1000));
    // Refuses a reply whose announced length is too large; Receive enforces the same limit on one
    // that comes without a length.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.replyLimit));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, request.errorText);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopWhenAbandoned);
    // Without this libcurl would not call the progress function, and AbandonAll could not stop a
    // running transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    return true;
}

std::string DescribeFailure(CURLcode code, const Request& request, const Receiver& receiver, const std::string& url)
{
    std::string what = "POST " + url + ": ";
    // Tested first because an overflow in Receive reaches libcurl as a plain write error, whose
    // text would hide the real cause.
    if (receiver.overflowed || code == CURLE_FILESIZE_EXCEEDED)
        return what + "reply larger than " + std::to_string(receiver.limit) + " bytes";
    if (request.errorText[0] != 0)
        return what + request.errorText;
    return what + curl_easy_strerror(code);
}

} // namespace

void HttpPostOSXWrapper::AbandonAll()
{
    abandoned.store(true);
}

std::string HttpPostOSXWrapper::UrlOf(const std::string& host, int port, const std::string& path)
{
    return "http://" + host + ":" + std::to_string(port) + "/" + path;
}

bool HttpPostOSXWrapper::SyncPostHost(const std::string& host, int port, const std::string& path,
                                      const std::string& body, std::vector<unsigned char>& reply, const Limits& limits,
                                      std::string* error)
{
    InitialiseCurlOnce();
    const std::string url = UrlOf(host, port, path);
    if (abandoned.load())
    {
        if (error)
            *error = "POST " + url + ": abandoned, the program is ending";
        return false;
    }
    Request request;
    Receiver receiver;
    receiver.limit = limits.replyLimit;
    if (!CreateHostRequest(request, url, body, limits, receiver))
    {
        if (error)
            *error = "POST " + url + ": cannot create a libcurl handle";
        return false;
    }
    const CURLcode code = curl_easy_perform(request.curl);
    if (code != CURLE_OK)
    {
        if (error)
            *error = DescribeFailure(code, request, receiver, url);
        return false;
    }
    // Reached only after a complete transfer, so a failed post leaves the caller's reply
    // untouched.
    reply.swap(receiver.bytes);
    return true;
}
