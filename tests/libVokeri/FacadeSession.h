#pragma once
// Header only: the shared test support does not link the engine.
// A facade logged in to a stand-in through its own engine thread, for the tests of the
// facade's operations: the test thread plays the UI thread and calls the operations
// directly; the delegate notes the calls the facade makes on that thread.
#include "WebApiServers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Checksum.h"
#include "LiveEngine.h"
#include "NullClientDelegate.h"
#include "Settings.h"
#include "User.h"

class NotingDelegate : public Vokeri::NullClientDelegate
{
public:
    void OnSessionError() override { calls.push_back("SessionError"); }
    void OnUserMessagesListUpdated() override { calls.push_back("MessagesUpdated"); }
    void OnChannelPeopleChanged() override { calls.push_back("PeopleChanged"); }
    void OnReadCurrentGpsPosition(std::string& position) override
    {
        calls.push_back("ReadPosition");
        position = devicePosition;
    }
    void OnUpdateUiGpsPosition(std::string& position) override { calls.push_back("PositionSent:" + position); }

    int Count(const std::string& call) const
    {
        int count = 0;
        for (const std::string& c : calls)
            count += c == call;
        return count;
    }

    std::vector<std::string> calls;
    std::string devicePosition; // what the "device" reports
};

class FacadeSession : public testing::Test
{
protected:
    static constexpr int kAlice = 1;
    static constexpr int kBob = 2;
    static constexpr int kCarol = 3;

    // Starts the stand-in (on the seed file when given) and logs in; the test fails
    // when either does not work.
    // `beforeLogIn` runs once the facade exists, before the engine logs in.
    void Start(const std::string& name = "alice", const std::string& password = "wonderland",
               const std::string& worldFile = "", const std::function<void()>& beforeLogIn = nullptr)
    {
        standIn.reset(new StandIn(worldFile));
        ASSERT_TRUE(standIn->Running()) << standIn->Error();
        live.reset(new LiveEngine(*standIn, name, password));
        // Operations that choose the servers again (the registration) choose the stand-in.
        Manager().GetSettings()->SetValue(Vokeri::WebApiServers::kHostKey, "127.0.0.1");
        Manager().GetSettings()->SetValue(Vokeri::WebApiServers::kPortKey,
                                          Vokeri::Text(std::to_string(standIn->Port())));
        Client().SetDelegate(&delegate);
        if (beforeLogIn)
            beforeLogIn();
        ASSERT_TRUE(live->LogIn());
    }

    void TearDown() override
    {
        if (live)
            Client().SetDelegate(nullptr);
        live.reset();
        standIn.reset();
    }

    Vokeri::Client& Client() { return live->Client(); }
    Vokeri::Manager& Manager() { return live->Manager(); }

    // Joins a channel through the engine thread; true once the join has been reported.
    bool Join(int channel)
    {
        live->Put(Vokeri::Command::JoinChannel, channel);
        return live->WaitFor(Vokeri::Response::ChannelChanged, channel);
    }

    // Logs in once more through the engine thread and waits for it.
    bool Relogin()
    {
        live->Put(Vokeri::Command::LogOut);
        if (!live->WaitFor(Vokeri::Response::LoggedOut))
            return false;
        return live->LogIn();
    }

    // Polls until the condition holds; false after LiveEngine's patience (a broken
    // engine fails the test instead of hanging it).
    template <typename Condition>
    static bool Eventually(Condition done)
    {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(LiveEngine::kPatienceSeconds);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    static std::string PasswordText(const std::string& password)
    {
        Vokeri::Text text;
        Vokeri::Checksum::CrcText(password, text);
        return text;
    }

    std::unique_ptr<StandIn> standIn;
    std::unique_ptr<LiveEngine> live;
    NotingDelegate delegate;
};
