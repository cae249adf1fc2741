#include "AudioBuffer.h"
#include "EngineRig.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace Vokeri;

namespace
{
constexpr int kChannel = 1234;

// Never 0, so the silence around a talk cannot pass for part of it.
float RampValue(int64_t n)
{
    return static_cast<float>(n % 16383 + 1) / 32768.0f;
}

// What the listener heard: the samples of the talk, without the silence before (the
// talker's pre-roll) and after it (the padding to a whole frame).
struct Heard
{
    int64_t samples = 0;
    int64_t outOfOrder = 0;   // samples that are not the ramp's next
    bool talkerShown = false; // the engine named the talker during the talk
    bool talkerGone = false;  // and nobody once the channel was free again
};

// Joined once the new push link's first keep-alive was answered: the server answers
// only a connection whose push log-in it took, so from then on it relays the channel's
// talks to this engine.
bool JoinChannel(EngineRig& rig)
{
    rig.Forget();
    rig.Command(Command::JoinChannel, kChannel);
    return rig.StepUntil([&] { return rig.Saw(Response::ChannelChanged); }, 300) &&
           rig.StepUntil([&] { return rig.Saw(Response::PushLinkConfirmed); }, 300);
}

// Tells the talker through `ready` (one byte: 1 joined, 0 not) when it may start.
Heard Listen(const StandIn& standIn, int ready)
{
    Heard heard;
    EngineRig bob(standIn, "bob", "builder", false);
    const char joined = bob.LogIn() && JoinChannel(bob);
    if (write(ready, &joined, 1) != 1 || !joined)
        return heard;
    bob.Forget();
    AudioBufferTrigStream& streamOut = *Manager::Get()->GetStreamOut();
    std::vector<float> all;
    // The channel is free again once alice's end of talk came.
    bob.StepUntil(
        [&] {
            const int64_t n = streamOut.GetAvailable();
            std::vector<float> block(n);
            if (n > 0 && streamOut.Get(block.data(), static_cast<unsigned>(n), true))
                all.insert(all.end(), block.begin(), block.end());
            int talker = -1;
            heard.talkerShown = heard.talkerShown || bob.Facade().ReadTalkingID(talker);
            return bob.Saw(Response::ChannelFree);
        },
        900);
    int talker = -1;
    heard.talkerGone = !bob.Facade().ReadTalkingID(talker);
    size_t first = 0;
    while (first < all.size() && all[first] == 0.0f)
        ++first;
    size_t end = all.size();
    while (end > first && all[end - 1] == 0.0f)
        --end;
    for (size_t i = first; i < end; ++i)
        heard.outOfOrder += all[i] != RampValue(static_cast<int64_t>(i - first));
    heard.samples = static_cast<int64_t>(end - first);
    return heard;
}
} // namespace

// Two engines in two processes on one channel: what one says, the other hears, every
// sample in order.
TEST(TwoEngines, OneTalksTheOtherHearsEverySampleInOrder)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t listener = fork();
    ASSERT_GE(listener, 0);
    if (listener == 0)
    {
        close(report[0]);
        const Heard heard = Listen(standIn, report[1]);
        const bool written = write(report[1], &heard, sizeof heard) == static_cast<ssize_t>(sizeof heard);
        _exit(written ? 0 : 1);
    }
    close(report[1]);

    int64_t said = 0;
    {
        EngineRig alice(standIn, "alice", "wonderland");
        ASSERT_TRUE(alice.LogIn());
        ASSERT_TRUE(JoinChannel(alice));
        // The talk command is taken in the engine step after the block it came with, so
        // that block reaches stream in only through the pre-roll (the half second before
        // the press), which the microphone trail gives only once it has seen more than
        // half a second: until then the pre-roll is silence.
        ASSERT_TRUE(alice.StepUntil([&] { return alice.Now() > 0.5; }));
        // The server relays a talk only to those whose push log-in it already took.
        char bobJoined = 0;
        ASSERT_EQ(read(report[0], &bobJoined, 1), 1);
        ASSERT_TRUE(bobJoined);
        alice.microphone = [&](float* block, int count) {
            for (int i = 0; i < count; ++i)
                block[i] = RampValue(said++);
        };
        alice.Command(Command::TalkStart);
        alice.StepUntil([&] { return said >= 2 * EngineRig::kRate; }, 300);
        alice.microphone = nullptr;
        alice.Command(Command::TalkEnd);
        AudioBuffer& streamIn = *Manager::Get()->GetStreamIn();
        alice.StepUntil(
            [&] { return alice.Saw(Response::TalkEnded) && streamIn.GetAbsRead() >= streamIn.GetAbsWritten(); }, 600);
        alice.Step();
        EXPECT_TRUE(alice.Saw(Response::TalkAcknowledged));
        Heard heard;
        EXPECT_EQ(read(report[0], &heard, sizeof heard), static_cast<ssize_t>(sizeof heard));
        EXPECT_EQ(heard.samples, said);
        EXPECT_EQ(heard.outOfOrder, 0);
        EXPECT_TRUE(heard.talkerShown);
        EXPECT_TRUE(heard.talkerGone) << "nobody talks once the channel is free";
    }
    close(report[0]);
    int status = 0;
    EXPECT_EQ(waitpid(listener, &status, 0), listener);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
