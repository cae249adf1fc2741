// Stopping the stand-in while a request waits on a late reply.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "StandIn.h"

TEST(WebFrontThreadsTest, StoppingCutsShortALateReply)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const char* const script = "5/KeepAlive.php";
    ASSERT_TRUE(standIn.Misbehave(script, "late", false, 600000));
    bool replied = true;
    std::thread waiting([&standIn, &replied, script] {
        std::string reply;
        replied = standIn.Post(script, "sessionID=x&", reply, 120);
    });
    // The request has arrived once the stand-in has kept its body.
    while (standIn.LastRequest(script) != "sessionID=x&")
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(standIn.Stop());
    waiting.join();
    EXPECT_FALSE(replied);
}
