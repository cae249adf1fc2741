// The libcurl transport against a real server on 127.0.0.1: the stand-in program.
#include "HttpPostOSXWrapper.h"
#include "Loopback.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "StandIn.h"

namespace
{

std::string Text(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST(HttpPostOSXWrapperTest, UrlAlwaysCarriesThePort)
{
    // The port is spelled out even when it is 80, HTTP's default, and a slash is put between it
    // and the path.
    EXPECT_EQ(HttpPostOSXWrapper::UrlOf("example.org", 80, "x/5/KeepAlive.php"),
              "http://example.org:80/x/5/KeepAlive.php");
}

TEST(HttpPostOSXWrapperTest, PostsTheBodyAsItIsAndHandsBackTheReply)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string body = "sessionID=none&ur=0A1B2C3D&";
    // Starts with other bytes, so the comparison below also shows that a reply replaces the old
    // content and is not appended to it.
    std::vector<unsigned char> reply = {'o', 'l', 'd'};
    std::string error;
    ASSERT_TRUE(HttpPostOSXWrapper::SyncPostHost("127.0.0.1", standIn.Port(), "5/KeepAlive.php", body, reply,
                                                 HttpPostOSXWrapper::Limits(), &error))
        << error;
    EXPECT_EQ(Text(reply), "<status>FAIL</status><errorString>INVALID SESSION</errorString>");
    EXPECT_EQ(standIn.LastRequest("5/KeepAlive.php"), body);

    // An empty body is still a post, and an error page is still a reply.
    ASSERT_TRUE(HttpPostOSXWrapper::SyncPostHost("127.0.0.1", standIn.Port(), "5/missing.php", "", reply));
    // An HTTP error status does not count as a failed post: the call returns true and the server's
    // page is handed over like any other reply.
    EXPECT_NE(Text(reply).find("<title>"), std::string::npos);
}

TEST(HttpPostOSXWrapperTest, FailuresLeaveTheReplyAndSayWhatFailed)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const RefusingLoopbackPort refusing;
    // One way for a post to fail, with a fragment that its error text must contain.
    struct Case
    {
        const char* name;
        const char* fault; // misbehaviour of the script, or "" for none
        int port;          // 0: the stand-in's
        HttpPostOSXWrapper::Limits limits;
        // Fragments such as "onnect" leave out the first letter, so they match whether or not the
        // message begins with a capital.
        const char* errorHolds;
    };
    // Limits hold the seconds allowed and then the largest reply in bytes. The normal reply
    // exceeds 16 bytes with its status element alone, which has 21 characters, so the oversize row
    // needs no fault.
    const Case cases[] = {
        {"refused port", "", refusing.Port(), {}, "onnect"},
        {"time-out", "late", 0, {0.3, 1 << 20}, "imed out"},
        {"oversize reply", "", 0, {10, 16}, "reply larger than 16 bytes"},
        {"no reply", "silent", 0, {}, "mpty reply"},
        {"cut short", "truncated", 0, {}, "transfer closed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (*c.fault)
        {
            ASSERT_TRUE(standIn.Misbehave("5/KeepAlive.php", c.fault, true, 5000));
        }
        std::vector<unsigned char> reply = {'o', 'l', 'd'};
        std::string error;
        EXPECT_FALSE(HttpPostOSXWrapper::SyncPostHost("127.0.0.1", c.port ? c.port : standIn.Port(), "5/KeepAlive.php",
                                                      "sessionID=x&", reply, c.limits, &error));
        // The caller's buffer must stay as it was even where part of a reply may already have
        // arrived, as in the oversize and cut-short rows.
        EXPECT_EQ(Text(reply), "old");
        EXPECT_NE(error.find(c.errorHolds), std::string::npos) << error;
        // The error also names the path, so a message shows which request failed.
        EXPECT_NE(error.find("5/KeepAlive.php"), std::string::npos) << error;
    }
}

} // namespace
