// The engine on its own engine thread, the test as its audio thread, while the stand-in
// misbehaves at random: afterwards the engine must be logged in and talking again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "CommunicationEngine.h"
#include "LiveEngine.h"
#include "MessageCodes.h"

using namespace Vokeri;

namespace
{
constexpr int kRate = 8000;
constexpr int kBlock = 1600;     // 0.2 s of sound, one block an engine step
constexpr int kSoakBlocks = 600; // two minutes of engine clock, about 20 s of real time

struct Fault
{
    const char* push;   // a push fault, or null
    const char* script; // a web script to upset, or null
    const char* mode;
};

const Fault kFaults[] = {
    {"stall", nullptr, nullptr},
    {"split", nullptr, nullptr},
    {"corrupt", nullptr, nullptr},
    {"closemidframe", nullptr, nullptr},
    {"nokeepalive", nullptr, nullptr},
    {"clear", nullptr, nullptr},
    {nullptr, "5/KeepAlive.php", "errorpage"},
    {nullptr, "5/joinChannel.php", "silent"},
    {nullptr, "5/getUsersList.php", "garbage"},
    {nullptr, "*", "clear"},
};

void Play(LiveEngine& engine, std::vector<float>& block, bool voice)
{
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = voice ? 0.25f * static_cast<float>((i % 40) < 20 ? 1 : -1) : 0.0f;
    engine.Client().AudioProcess(block.data(), kBlock);
    engine.WaitSteps(1);
}
} // namespace

TEST(EngineSoak, RecoversFromARandomlyMisbehavingServer)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    LiveEngine engine(standIn, "alice", "wonderland", LiveEngine::Clock::ByTest);
    std::vector<float> block(kBlock);
    Play(engine, block, false);
    engine.Put(Command::LogIn);
    ASSERT_TRUE(engine.WaitFor(Response::LoggedIn));

    // VOKERI_SOAK_SEED replays a run.
    const char* replay = std::getenv("VOKERI_SOAK_SEED");
    const unsigned seed = replay ? static_cast<unsigned>(std::strtoul(replay, nullptr, 10)) : std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    bool talking = false;
    for (int n = 0; n < kSoakBlocks; ++n)
    {
        const unsigned roll = random() % 100;
        if (roll < 4)
        {
            const Fault& fault = kFaults[random() % (sizeof kFaults / sizeof kFaults[0])];
            if (fault.push)
                standIn.PushFault(fault.push);
            else if (std::string(fault.mode) == "clear")
                standIn.ClearMisbehaviour();
            else
                standIn.Misbehave(fault.script, fault.mode, random() % 2 == 0);
        }
        else if (roll < 8)
        {
            talking = !talking;
            engine.Put(talking ? Command::TalkStart : Command::TalkEnd);
        }
        else if (roll < 9 && !engine.Engine().IsConnected())
        {
            engine.Put(Command::LogIn);
        }
        Play(engine, block, talking);
    }

    // Calm again: whatever state the storm left, the engine logs in (when it was logged
    // out) and its link is confirmed.
    standIn.PushFault("clear");
    standIn.ClearMisbehaviour();
    engine.Put(Command::TalkEnd);
    for (int n = 0; n < 10; ++n)
        Play(engine, block, false);
    engine.ForgetSeen();
    if (!engine.Engine().IsConnected())
        engine.Put(Command::LogIn);
    else
        engine.Put(Command::JoinChannel, 1000);
    bool confirmed = false;
    for (int n = 0; n < 600 && !confirmed; ++n)
    {
        Play(engine, block, false);
        for (const EngineResponse& r : engine.Seen())
            confirmed |= r.code == Response::PushLinkConfirmed;
    }
    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(engine.Engine().IsConnected());

    engine.Put(Command::TalkStart);
    bool acknowledged = false;
    for (int n = 0; n < 100 && !acknowledged; ++n)
    {
        Play(engine, block, true);
        for (const EngineResponse& r : engine.Seen())
            acknowledged |= r.code == Response::TalkAcknowledged;
    }
    EXPECT_TRUE(acknowledged) << ::testing::PrintToString(engine.SeenCodes());
    engine.Put(Command::TalkEnd);
    Play(engine, block, false);
}
