// The stand-in's faults on request and its ways of stopping, through the real program.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>

#include "StandIn.h"
#include "XmlFields.h"

namespace
{

// Names both the script whose behaviour is changed and the path the requests go to.
const char* const kScript = "5/KeepAlive.php";

// Logs in anonymously and builds a keep-alive body from the session id in the reply. The log-in is
// not checked here: if it failed, the id would be empty and the callers' checks for an OK status
// would fail.
std::string KeepAliveBody(StandIn& standIn)
{
    std::string reply;
    standIn.Post("5/login.php", "us=anonymous&pw=0000ABCD&an=1&", reply);
    return "sessionID=" + XmlFields::Content(reply, "sessionID") + "&ur=1&";
}

TEST(WebFrontTest, EachFaultIsPlayedOnceWhenAskedOnce)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string body = KeepAliveBody(standIn);
    struct Case
    {
        const char* mode;
        bool replied;
        const char* begins; // what the reply starts with
    };
    const Case cases[] = {
        {"silent", false, ""},
        {"late", false, ""}, // later than the client waits
        {"errorpage", true, "<html><head><title>500"},
        {"garbage", true, "\x9c"},
        {"truncated", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // The true asks for a single play; false, used in the next test, keeps the fault until it
        // is cleared.
        ASSERT_TRUE(standIn.Misbehave(kScript, c.mode, true, 3000));
        std::string reply;
        // The short limit, 1, makes the late reply count as none. For the other faults it only
        // bounds the wait.
        EXPECT_EQ(standIn.Post(kScript, body, reply, 1), c.replied);
        if (c.replied)
        {
            EXPECT_EQ(reply.compare(0, std::strlen(c.begins), c.begins), 0) << reply;
        }
        // The same request again, now answered normally: the fault was used up by the one before,
        // even where that client had given up waiting.
        ASSERT_TRUE(standIn.Post(kScript, body, reply));
        EXPECT_EQ(reply, "<status>OK</status>");
    }
}

TEST(WebFrontTest, AFaultLastsUntilClearedAndALateReplyStillComes)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string body = KeepAliveBody(standIn);
    std::string reply;
    ASSERT_TRUE(standIn.Misbehave(kScript, "errorpage", false));
    EXPECT_TRUE(standIn.Post(kScript, body, reply));
    EXPECT_TRUE(standIn.Post(kScript, body, reply));
    // The error page holds no status element, and Content gives an empty string for one it cannot
    // find.
    EXPECT_EQ(XmlFields::Content(reply, "status"), "");
    ASSERT_TRUE(standIn.ClearMisbehaviour(kScript));
    ASSERT_TRUE(standIn.Post(kScript, body, reply));
    EXPECT_EQ(reply, "<status>OK</status>");

    ASSERT_TRUE(standIn.Misbehave(kScript, "late", true, 200));
    // Here the client waits longer than the delay, so the late reply arrives and is the normal
    // one.
    ASSERT_TRUE(standIn.Post(kScript, body, reply, 10));
    EXPECT_EQ(reply, "<status>OK</status>");
}

TEST(WebFrontTest, ControlScriptsRefuseWhatTheyDoNotKnow)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    EXPECT_FALSE(standIn.Misbehave("5/nothing.php", "silent", true));
    EXPECT_FALSE(standIn.Misbehave(kScript, "sulk", true));
    std::string reply;
    // Post succeeds because a reply did come; only its content, an HTML page, shows that the
    // script is unknown.
    ASSERT_TRUE(standIn.Post("5/nothing.php", "", reply));
    EXPECT_NE(reply.find("<html>"), std::string::npos);
}

TEST(WebFrontTest, ScriptsAnswerBehindAPathPrefixAndTheLastRequestIsKept)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    std::string reply;
    ASSERT_TRUE(standIn.Post("dev/x/5/KeepAlive.php", "sessionID=none&ur=7&", reply));
    EXPECT_EQ(XmlFields::Content(reply, "errorString"), "INVALID SESSION");
    // Looked up by the plain script path although the request carried the prefix "dev/x/", and
    // kept even though the session was refused.
    EXPECT_EQ(standIn.LastRequest(kScript), "sessionID=none&ur=7&");
}

TEST(WebFrontTest, PrintsItsPortsOnceItListens)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    // Compares the whole output, so any extra line the program prints would fail this test.
    EXPECT_EQ(standIn.Output(), "web 127.0.0.1:" + std::to_string(standIn.Port()) +
                                    " push 127.0.0.1:" + std::to_string(standIn.PushPort()) + "\n");
}

TEST(WebFrontTest, RefusesAPortAnotherProgramHolds)
{
    StandIn holder;
    ASSERT_TRUE(holder.Running()) << holder.Error();
    struct Case
    {
        const char* option;
        int port;
    };
    const Case cases[] = {{"--port", holder.Port()}, {"--push-port", holder.PushPort()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option);
        // Takes one of the holder's two ports at a time, so each option is shown to fail by
        // itself.
        StandIn second("", {c.option, std::to_string(c.port)});
        EXPECT_FALSE(second.Running());
        EXPECT_NE(second.Error().find("127.0.0.1:" + std::to_string(c.port) + ": Address already in use"),
                  std::string::npos)
            << second.Error();
    }
    // Every request still reaches the holder.
    for (int i = 0; i < 8; ++i)
    {
        std::string reply;
        // Asked several times, since a port shared by two listeners could hand a single request to
        // either of them.
        EXPECT_TRUE(holder.Post("standin/ping", "", reply) && reply == "OK");
    }
}

TEST(WebFrontTest, StopsByItselfOnEveryStopCause)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*stop)(StandIn&);
    };
    const Case cases[] = {
        {"SIGTERM", [](StandIn& s) { kill(s.Pid(), SIGTERM); }},
        {"SIGINT", [](StandIn& s) { kill(s.Pid(), SIGINT); }},
        {"control script",
         [](StandIn& s) {
             std::string r;
             s.Post("standin/stop", "", r);
         }},
        {"end of input", [](StandIn& s) { s.CloseInput(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new program for each case, since every cause ends the one it is tried on.
        StandIn standIn;
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        c.stop(standIn);
        // Starts false, so the check below passes only if WaitForExit reports a clean end.
        bool clean = false;
        EXPECT_TRUE(standIn.WaitForExit(20, &clean));
        EXPECT_TRUE(clean);
    }
}

} // namespace
