#include "HttpPost.h"

#include <gtest/gtest.h>

#include <vector>

#include "MessageCodes.h"
#include "StandIn.h"

using Vokeri::Block;
using Vokeri::HttpPost;
using Vokeri::ResponseMessages;
using Vokeri::Text;

namespace
{

// Empties the queue, so the next call sees only later notices; it also checks that each one
// carries the value -1.
std::vector<int> DrainCodes(ResponseMessages& responses)
{
    std::vector<int> codes;
    int code = 0;
    int value = 0;
    while (responses.Get(code, value))
    {
        EXPECT_EQ(value, -1);
        codes.push_back(code);
    }
    return codes;
}

// The pair is expected once per request, in this order, whether the request succeeds or fails.
const std::vector<int> kBusyPair = {Vokeri::Response::WebRequestStarted, Vokeri::Response::WebRequestEnded};

class HttpPostTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test posts to a
    // server that didn't start.
    void SetUp() override { ASSERT_TRUE(standIn.Running()) << standIn.Error(); }

    bool Post(Text const& prefix, char const* script, char const* const* fields, Text& reply)
    {
        return http.PostRequest(host, standIn.Port(), prefix, script, fields, reply);
    }

    StandIn standIn;
    // Declared before http, which keeps working with its address and so must be destroyed first.
    ResponseMessages responses;
    HttpPost http{&responses};
    Text host = "127.0.0.1";
    Text noPrefix;
};

// The last pair gets its ampersand too, and values go in unencoded: the space in "1 2" stays a
// space.
TEST(HttpPostBody, PairsInOrderEachEndedByAmpersand)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> fields; // without the closing null
        std::string body;
    };
    const Case cases[] = {
        {"two pairs", {"a", "1", "b", "2"}, "a=1&b=2&"},
        {"empty value", {"sessionID", ""}, "sessionID=&"},
        {"values as they are", {"t", "a%26amp;b", "x", "1 2"}, "t=a%26amp;b&x=1 2&"},
        {"no pairs", {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<const char*> fields = c.fields;
        // The array ends at a null pointer, not at a count, so one is added even when there are no
        // pairs.
        fields.push_back(nullptr);
        EXPECT_EQ(HttpPost::BodyOf(fields.data()), c.body);
    }
    EXPECT_EQ(HttpPost::BodyOf(nullptr), "");
}

TEST_F(HttpPostTest, SendsTheBodyAndReturnsTheReplyBetweenBusyNotices)
{
    char const* fields[] = {"sessionID", "none", "ur", "0A0B0C0D", nullptr};
    Text reply;
    ASSERT_TRUE(Post(noPrefix, "5/KeepAlive.php", fields, reply));
    EXPECT_EQ(standIn.LastRequest("5/KeepAlive.php"), "sessionID=none&ur=0A0B0C0D&");
    // A FAIL status inside the reply is the script's own answer; the request still counts as
    // successful.
    EXPECT_NE(reply.find("<status>FAIL</status>"), std::string::npos) << reply;
    EXPECT_EQ(DrainCodes(responses), kBusyPair);
}

TEST_F(HttpPostTest, PathIsThePrefixFollowedByTheScript)
{
    Text reply;
    // The strings are joined as they stand: "x/" gives "x/5/KeepAlive.php", while "x" further down
    // gives "x5/KeepAlive.php".
    ASSERT_TRUE(Post("x/", "5/KeepAlive.php", nullptr, reply));
    EXPECT_EQ(standIn.LastRequest("5/KeepAlive.php"), "");
    EXPECT_NE(reply.find("INVALID SESSION"), std::string::npos) << reply;

    // Without the slash the path names no script: the 404 page is a reply like any other.
    ASSERT_TRUE(Post("x", "5/KeepAlive.php", nullptr, reply));
    EXPECT_NE(reply.find("<html>"), std::string::npos) << reply;
}

TEST_F(HttpPostTest, ReplyFormsOfAMisbehavingServer)
{
    struct Case
    {
        const char* mode;
        bool replied;
        const char* contains; // in the reply text when it came
    };
    const Case cases[] = {
        {"errorpage", true, "<title>500 Internal Server Error</title>"},
        {"garbage", true, "Z"},
        {"silent", false, ""},
        {"truncated", false, ""},
        {"late", false, ""},
    };
    // A short timeout keeps the modes that withhold their reply from holding up the test.
    http.SetTimeout(0.5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(standIn.Misbehave("5/KeepAlive.php", c.mode, true, 5000));
        // The old text must be gone after a failure, so that a caller can't take it for a reply.
        Text reply = "left over";
        EXPECT_EQ(Post(noPrefix, "5/KeepAlive.php", nullptr, reply), c.replied);
        if (c.replied)
            EXPECT_NE(reply.find(c.contains), std::string::npos);
        else
            EXPECT_TRUE(reply.empty());
        // Draining on each pass keeps one case's notices out of the next.
        EXPECT_EQ(DrainCodes(responses), kBusyPair);
    }
}

TEST_F(HttpPostTest, GarbageComesBackByteForByteWithItsNuls)
{
    ASSERT_TRUE(standIn.Misbehave("5/LoadImage.php", "garbage", true));
    Block bytes;
    ASSERT_TRUE(http.PostRequest(host, standIn.Port(), noPrefix, "5/LoadImage.php", nullptr, bytes));
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[3], 0xFF);

    ASSERT_TRUE(standIn.Misbehave("5/LoadImage.php", "garbage", true));
    Text text;
    ASSERT_TRUE(Post(noPrefix, "5/LoadImage.php", nullptr, text));
    // The full 48 bytes show that the text isn't cut at the zero byte at index 1.
    EXPECT_EQ(text.size(), 48u);
    EXPECT_TRUE(std::equal(text.begin(), text.end(), bytes.begin(),
                           [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));
}

TEST_F(HttpPostTest, ReplyLargerThanTheLimitIsRefused)
{
    Block bytes;
    bytes.assign({1, 2, 3});
    // The limit of 16 is below the reply's length; the call fails and clears the three earlier
    // bytes instead of returning a part.
    EXPECT_FALSE(http.PostRequest(host, standIn.Port(), noPrefix, "5/KeepAlive.php", nullptr, bytes, 16));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(DrainCodes(responses), kBusyPair);
}

TEST_F(HttpPostTest, NobodyListeningIsNoReplyWithTheNoticesStillPaired)
{
    // The port is read while the server still runs, then used once nothing listens on it.
    const int port = standIn.Port();
    ASSERT_TRUE(standIn.Stop());
    Block bytes;
    bytes.push_back(7);
    EXPECT_FALSE(http.PostRequestBase("127.0.0.1", port, "5/KeepAlive.php", nullptr, bytes));
    // Unlike PostRequest, PostRequestBase leaves the caller's bytes as they were when no reply
    // comes.
    EXPECT_EQ(bytes, std::vector<unsigned char>({7}));
    EXPECT_EQ(DrainCodes(responses), kBusyPair);
}

}
