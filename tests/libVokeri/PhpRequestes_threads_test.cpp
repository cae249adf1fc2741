#include "PhpRequestes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "MessageCodes.h"
#include "WebApiSession.h"

namespace
{

// The engine thread and the UI thread use one session object at once: every request
// gets its answer and every post leaves its pair of busy notices on the response ring.
TEST(PhpRequestesThreads, TwoThreadsShareOneSessionObject)
{
    WebApiSession session;
    ASSERT_TRUE(session.standIn.Running()) << session.standIn.Error();
    Vokeri::ResponseMessages responses;
    session.php.SetResponseQueue(&responses);
    ASSERT_EQ(session.LogIn("alice", "wonderland"), Vokeri::PhpRequestes::kOk);

    constexpr int kEach = 10;
    std::atomic<int> failures{0};
    std::thread engine([&] {
        for (int i = 0; i < kEach; ++i)
            if (!session.php.KeepAlive())
                ++failures;
    });
    std::thread ui([&] {
        for (int i = 0; i < kEach; ++i)
        {
            int channel = 0;
            if (session.php.SearchChannel(true, channel))
                ++failures;
        }
    });
    engine.join();
    ui.join();
    EXPECT_EQ(failures.load(), 0);

    int started = 0;
    int ended = 0;
    int code = 0;
    int value = 0;
    while (responses.Get(code, value))
    {
        started += code == Vokeri::Response::WebRequestStarted;
        ended += code == Vokeri::Response::WebRequestEnded;
    }
    EXPECT_EQ(started, 2 * kEach + 1);
    EXPECT_EQ(ended, 2 * kEach + 1);
}

}
