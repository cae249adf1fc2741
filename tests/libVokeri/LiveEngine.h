#pragma once
// Header only: the shared test support does not link the engine.
// A real engine for one test: a fresh registry, the facade with its communication
// engine, and the engine thread running the facade's step 30 times a second, pointed
// at a stand-in on 127.0.0.1. The test thread plays the UI thread: it puts commands
// and takes the responses off the response queue itself (no delegate, no Update).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Client.h"
#include "CommunicationEngine.h"
#include "EngineThread.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "PhpRequestes.h"
#include "Settings.h"
#include "StandIn.h"
#include "TempFolder.h"

struct EngineResponse
{
    int code;
    int value;
    bool operator==(const EngineResponse& other) const { return code == other.code && value == other.value; }
};

inline std::ostream& operator<<(std::ostream& out, const EngineResponse& r)
{
    return out << "{" << r.code << ", " << r.value << "}";
}

class LiveEngine
{
public:
    enum class Clock
    {
        Monotonic, // the engine clock follows the monotonic clock (no sound stream runs)
        ByTest,    // the engine clock moves only when the test advances it
    };

    // Any value for responses whose value does not matter.
    static constexpr int kAnyValue = -12345;
    // Bounds the waits so a broken engine fails the test instead of hanging it; never
    // reached by a working one.
    static constexpr double kPatienceSeconds = 30.0;

    LiveEngine(const StandIn& standIn, const std::string& name, const std::string& password,
               Clock clock = Clock::Monotonic)
        : clock(clock)
    {
        Vokeri::Manager::ResetForTests();
        Vokeri::Settings* settings = Vokeri::Manager::Get()->GetSettings();
        settings->SetValue(Vokeri::PublicNames::cpIsRegisteredLogin, "1");
        settings->SetUsername(name);
        settings->SetPassword(password);
        client.reset(new Vokeri::Client());
        for (Vokeri::PhpRequestes* php : {Manager().GetMainPhp(), Manager().GetSessionPhp()})
        {
            php->SetAddressAndPort("127.0.0.1", standIn.Port());
            php->SetTimeout(2.0);
        }
        if (clock == Clock::ByTest)
        {
            client->GetClockKeeper().SetFallback(false);
            client->SetAudioInfo(kDeviceRate, kBlockFrames);
        }
        Vokeri::Client* facade = client.get();
        thread.reset(new EngineThread([facade] { facade->ThreadUpdate(); }));
        thread->Start();
    }

    ~LiveEngine()
    {
        thread->Stop();
        client.reset();
        Vokeri::Manager::ResetForTests();
    }

    Vokeri::Manager& Manager() { return *Vokeri::Manager::Get(); }
    Vokeri::Client& Client() { return *client; }
    Vokeri::CommunicationEngine& Engine() { return *Manager().GetCE(); }

    void Put(int command, int value = -1) { Manager().GetClientCommandQueue()->Put(command, value); }

    // Waits until the engine has run `count` more steps.
    void WaitSteps(uint64_t count)
    {
        const uint64_t target = thread->StepsRun() + count;
        Until([&] { return thread->StepsRun() >= target; });
    }

    // Takes responses until one with this code (and value) arrives; false when none
    // came. Every response taken is kept for Seen.
    bool WaitFor(int code, int value = kAnyValue)
    {
        size_t next = seen.size();
        return Until([&] {
            Drain();
            for (; next < seen.size(); ++next)
                if (seen[next].code == code && (value == kAnyValue || seen[next].value == value))
                    return true;
            return false;
        });
    }

    // The responses taken so far that say what the session did, in order: without the
    // busy, data-flow and signal notices, which come whenever traffic flows, and without
    // the facade's own codes.
    std::vector<EngineResponse> Seen()
    {
        Drain();
        std::vector<EngineResponse> events;
        for (const EngineResponse& r : seen)
            if (!IsNoise(r.code))
                events.push_back(r);
        return events;
    }

    // Codes only, for sequences whose values are checked elsewhere.
    std::vector<int> SeenCodes()
    {
        std::vector<int> codes;
        for (const EngineResponse& r : Seen())
            codes.push_back(r.code);
        return codes;
    }

    void ForgetSeen()
    {
        Drain();
        seen.clear();
    }

    // Clock::ByTest: moves the engine clock on by `seconds` of silent sound, a fifth
    // of a second per engine step, so the engine sees every timer fall due on the way.
    void AdvanceClock(double seconds)
    {
        std::vector<float> block(kBlockFrames, 0.0f);
        for (double done = 0; done < seconds; done += kBlockSeconds)
        {
            client->AudioProcess(block.data(), kBlockFrames);
            WaitSteps(1);
        }
        WaitSteps(2);
    }

    // Logs in and waits until the push link of the start channel has answered (with
    // Clock::ByTest the clock moves on meanwhile: the first keep-alive waits for it).
    bool LogIn()
    {
        Put(Vokeri::Command::LogIn);
        if (!WaitFor(Vokeri::Response::LoggedIn))
            return false;
        if (clock == Clock::Monotonic)
            return WaitFor(Vokeri::Response::PushLinkConfirmed);
        for (double waited = 0; waited < kPatienceSeconds; waited += kBlockSeconds)
        {
            AdvanceClock(kBlockSeconds);
            if (Saw(Vokeri::Response::PushLinkConfirmed))
                return true;
        }
        return false;
    }

private:
    static constexpr int kDeviceRate = 8000;
    static constexpr int kBlockFrames = 1600;
    static constexpr double kBlockSeconds = double(kBlockFrames) / kDeviceRate;

    static bool IsNoise(int code)
    {
        using namespace Vokeri::Response;
        return code == WebRequestStarted || code == WebRequestEnded || code == PushDataStarted ||
               code == PushDataStopped || code == SignalUpdated || code >= Limit;
    }

    bool Saw(int code)
    {
        Drain();
        for (const EngineResponse& r : seen)
            if (r.code == code)
                return true;
        return false;
    }

    void Drain()
    {
        int code = 0;
        int value = 0;
        while (Manager().GetClientResponseQueue()->Get(code, value))
            seen.push_back({code, value});
    }

    template <typename Condition>
    static bool Until(Condition done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatienceSeconds);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TempFolder folder{true};
    const Clock clock;
    std::unique_ptr<Vokeri::Client> client;
    std::unique_ptr<EngineThread> thread;
    std::vector<EngineResponse> seen;
};
