/*
 * Drives the client's audio path one block at a time and checks both of its ends. Microphone
 * samples given to RunBlock come out of StreamIn at 8000 Hz, ready to send; samples put into
 * StreamOut by Receive stand for network audio and are heard in the loudness RunBlock returns.
 * Sending and the options set the state between blocks, and the next block acts on it, so many
 * tests run one extra block before they measure. The last test adds the engine steps, where a tone
 * has to press the talk button by itself.
 */
#include "ClientRig.h"

#include "AllocationCounter.h"
#include "AudioBuffer.h"
#include "AutoTalkInfo.h"

#include <cmath>

namespace
{
using namespace ClientRig;

// 8000 Hz samples that `blocks` 512-frame blocks at 44100 Hz carry, counted from the
// opening of the stream.
int64_t EightKiloOf(int64_t blocks)
{
    // Rounds the running total down, not each block, so no fraction is lost over time. One block
    // gives 92 (92.88) and two give 185 (185.76), so the second block carries 93. Multiplying
    // before dividing keeps the fraction until the end.
    return blocks * kBlock * 8000 / kRate;
}

class ClientAudioTest : public ClientTest
{
protected:
    AudioBuffer& StreamIn() { return *Manager::Get()->GetStreamIn(); }
    AudioBufferTrigStream& StreamOut() { return *Manager::Get()->GetStreamOut(); }

    // Received audio of `samples` at `value`, enough to pass the preload.
    void Receive(int samples, float value)
    {
        std::vector<float> audio(samples, value);
        StreamOut().Put(audio.data(), static_cast<unsigned>(samples));
    }
};

TEST_F(ClientAudioTest, TalkGetsTheHalfSecondBeforeThePressAndEndsOnAWholeCodecFrame)
{
    const struct
    {
        int talkBlocks;
    } talks[] = {{9} /* about 100 ms */, {1}, {40}, {87}};
    // Runs on across all talks, because the split into 92 and 93 samples depends on the position
    // since the opening, not since the press.
    int64_t opened = 0; // blocks since the stream opened
    for (const auto& talk : talks)
    {
        SCOPED_TRACE(talk.talkBlocks);
        // 50 blocks last about 0.58 s, longer than the half second of pre-roll, so the pre-roll
        // holds nothing of the previous talk.
        for (int i = 0; i < 50; ++i, ++opened)
            RunBlock(0.25f); // the microphone before the press
        Sending(true);
        const int64_t first = opened;
        for (int i = 0; i < talk.talkBlocks; ++i, ++opened)
            RunBlock(0.5f);
        Sending(false);
        // The talk is closed and padded in the block after the release. That block adds no speech
        // but still moves the stream on, so it counts in opened.
        RunBlock(0.0f);
        ++opened;
        const int64_t spoken = EightKiloOf(first + talk.talkBlocks) - EightKiloOf(first);
        const int64_t unpadded = 4000 + spoken;
        // Rounds up to a whole frame of 160 samples. The first talk covers blocks 50 to 59: 5479 -
        // 4643 = 836 samples spoken, 4836 with the pre-roll, padded to 4960. A length that is
        // already a multiple of 160 stays as it is.
        const int64_t padded = (unpadded + 159) / 160 * 160;
        EXPECT_EQ(StreamIn().GetAbsWritten(), padded);

        std::vector<float> sent(static_cast<size_t>(padded));
        ASSERT_TRUE(StreamIn().Get(sent.data(), static_cast<unsigned>(padded), false));
        // The pre-roll is the quieter microphone before the press (the resampler's
        // edges aside), then the talk, then zeros up to the frame.
        EXPECT_NEAR(sent[2000], 0.25f, 0.01f);
        EXPECT_NEAR(sent[4000 + spoken / 2], 0.5f, 0.01f);
        for (int64_t i = unpadded; i < padded; ++i)
            ASSERT_EQ(sent[i], 0.0f) << i;
    }
}

TEST_F(ClientAudioTest, BlocksAlternateSoTheWireRunsAtExactly8000Hz)
{
    Sending(true);
    RunBlock(0.1f);
    // Taken after the first block, which also brings the 4000 samples of pre-roll and would not
    // fit the 92 or 93 expected of the others.
    int64_t before = StreamIn().GetAbsWritten();
    int counts[2] = {0, 0}; // blocks of 92 and of 93 samples
    for (int i = 1; i < 441; ++i)
    {
        RunBlock(0.1f);
        const int64_t now = StreamIn().GetAbsWritten();
        const int64_t carried = now - before;
        ASSERT_TRUE(carried == 92 || carried == 93) << "block " << i << ": " << carried;
        // Index 0 counts blocks of 92 and index 1 blocks of 93. The assertion above keeps the
        // index within the array.
        ++counts[carried - 92];
        before = now;
    }
    // 441 blocks of 512 frames are 5.12 s: 40960 samples at 8000 Hz, after the pre-roll.
    EXPECT_EQ(StreamIn().GetAbsWritten(), 4000 + 40960);
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], 0);
}

TEST_F(ClientAudioTest, At8000HzTheMicrophoneReachesStreamInUnchanged)
{
    client->SetAudioInfo(8000, 160);
    std::vector<float> microphone(160);
    Sending(true);
    for (int n = 0; n < 10; ++n)
    {
        // A ramp that repeats every 97 samples does not line up with blocks of 160, so a lost,
        // doubled or swapped block shows up as wrong values. With no rate conversion the
        // comparison below can be exact.
        for (int i = 0; i < 160; ++i)
            microphone[i] = static_cast<float>((n * 160 + i) % 97) / 200.0f;
        std::vector<float> copy = microphone;
        client->AudioProcess(copy.data(), 160);
    }
    // The talk is still open, so there is no padding: 4000 of pre-roll and ten blocks of 160.
    ASSERT_EQ(StreamIn().GetAbsWritten(), 4000 + 1600);
    std::vector<float> sent(5600);
    ASSERT_TRUE(StreamIn().Get(sent.data(), 5600, false));
    for (int i = 0; i < 1600; ++i)
        ASSERT_EQ(sent[4000 + i], static_cast<float>(i % 97) / 200.0f) << i;
}

TEST_F(ClientAudioTest, TalkingFlushesReceivedAudioOnlyWhenTheOptionIsOn)
{
    const struct
    {
        const char* option;
        bool flushed;
    } cases[] = {{"1", true}, {"0", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.option);
        Set("public.flushqueuewhentalk", c.option);
        StreamOut().Flush();
        // Two seconds of audio, far more than the two blocks below can play, so an empty stream
        // can only mean that it was flushed.
        Receive(16000, 0.3f);
        Sending(true);
        RunBlock(0.0f);
        RunBlock(0.0f);
        EXPECT_EQ(StreamOut().GetAvailable() == 0, c.flushed);
        Sending(false);
        RunBlock(0.0f);
    }
}

TEST_F(ClientAudioTest, PlayThruMonitorsTheMicrophoneOnlyWhileSending)
{
    const struct
    {
        const char* option;
        bool sending;
        bool heard;
    } cases[] = {{"1", true, true}, {"1", false, false}, {"0", true, false}};
    // A press would otherwise mix its cue into the speaker and disturb the loudness compared
    // below.
    Set("public.cbsounds", "0");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.option) + (c.sending ? " sending" : " idle"));
        Set("public.playthru", c.option);
        Sending(c.sending);
        // Lets the new option and sending state take effect; only the block after it is measured.
        RunBlock(0.4f);
        const float loudest = RunBlock(0.4f);
        if (c.heard)
            EXPECT_NEAR(loudest, 0.4f, 0.001f);
        else
            EXPECT_EQ(loudest, 0.0f);
    }
}

TEST_F(ClientAudioTest, ReplayPlaysTheLastReceivedTalkOnceAndReceivingInterruptsIt)
{
    EXPECT_EQ(client->PlayLastMessage(), 0);
    EXPECT_EQ(RunBlock(0.0f), 0.0f); // the empty ring set no replay
    RunBlock(0.0f);
    Receive(8000, 0.3f);
    int heard = 0;
    while (StreamOut().GetAvailable() > 0)
        heard += RunBlock(0.0f) > 0.1f;
    // 8000 samples last one second, about 86 blocks, so more than 80 loud ones means nearly all of
    // the talk was heard.
    EXPECT_GT(heard, 80);
    EXPECT_EQ(RunBlock(0.0f), 0.0f);

    const int waiting = client->PlayLastMessage();
    EXPECT_NEAR(waiting, 8000, 200);
    int replayed = 0;
    // 120 blocks last about 1.4 s, enough for the whole replay to end inside the loop. A replay
    // that started over would push the count past the tolerance.
    for (int i = 0; i < 120; ++i)
        replayed += RunBlock(0.0f) > 0.1f;
    EXPECT_NEAR(replayed, heard, 3);
    EXPECT_EQ(client->PlayLastMessage(), 0); // the replay consumed the ring

    // A new talk arriving stops a replay of the old one at its first block.
    Receive(8000, 0.3f);
    while (StreamOut().GetAvailable() > 0)
        RunBlock(0.0f);
    ASSERT_GT(client->PlayLastMessage(), 0);
    RunBlock(0.0f);
    // Enough samples to start playing at once, so the next block meets received audio and must
    // drop the replay. The flush then removes the new talk, and silence after it shows that the
    // old one did not resume.
    Receive(4001, 0.6f);
    RunBlock(0.0f);
    StreamOut().Flush();
    EXPECT_EQ(RunBlock(0.0f), 0.0f);
}

TEST_F(ClientAudioTest, TalkCuesAreMixedIntoTheSpeakerWhenCueSoundsAreOn)
{
    const struct
    {
        const char* option;
        bool cued;
    } cases[] = {{"1", true}, {"0", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.option);
        Set("public.cbsounds", c.option);
        for (int i = 0; i < 200; ++i)
            RunBlock(0.0f); // past the debounce of the previous press
        client->TalkStart();
        EXPECT_EQ(Commands(), "4:-1");
        float loudest = 0.0f;
        for (int i = 0; i < 40; ++i)
            loudest = std::max(loudest, RunBlock(0.0f));
        EXPECT_EQ(loudest > 0.05f, c.cued);
        client->TalkEnd();
        // Reading the commands also removes them. Dropping the release here leaves the next round
        // with its own press only.
        Commands();
        for (int i = 0; i < 40; ++i)
            RunBlock(0.0f);
    }
}

TEST_F(ClientAudioTest, ReceivedAudioPlaysAfterThePreloadWithTheOutputVolume)
{
    client->SetOutputVolume(0.5f);
    RunBlock(0.0f);
    // 3900 samples stay silent and 200 more make 4100, which passes the preload. The level then is
    // 0.4 times the volume 0.5, hence 0.2.
    Receive(3900, 0.4f);
    EXPECT_EQ(RunBlock(0.0f), 0.0f); // held back: not more than the preload yet
    Receive(200, 0.4f);
    float loudest = 0.0f;
    for (int i = 0; i < 10; ++i)
        loudest = std::max(loudest, RunBlock(0.0f));
    EXPECT_NEAR(loudest, 0.2f, 0.01f);
}

TEST_F(ClientAudioTest, NothingAllocatesInAnyStateOfTheAudioPath)
{
    // Only the blocks are counted: the operations between them belong to other threads.
    const auto allocations = [&](int blocks) {
        // The counter lives only inside this lambda, so what Receive, Set or Sending allocate
        // between the calls is left out.
        AllocationCounter counter;
        for (int i = 0; i < blocks; ++i)
            RunBlock(0.1f);
        return counter.Count();
    };
    Set("public.playthru", "1");
    // A warm-up whose count is ignored, so that one-time allocations after the option change do
    // not fall into the idle measurement.
    allocations(100);
    EXPECT_EQ(allocations(50), 0) << "idle";
    Receive(8000, 0.3f);
    EXPECT_EQ(allocations(100), 0) << "listening";
    client->PlayLastMessage();
    EXPECT_EQ(allocations(50), 0) << "replaying";
    Sending(true);
    client->SendBreakEvent(3);
    EXPECT_EQ(allocations(50), 0) << "talking with play-thru and a cue";
    Sending(false);
    // One block is enough, because the first one after the release is the one that closes the
    // talk.
    EXPECT_EQ(allocations(1), 0) << "talk end";
}

TEST_F(ClientAudioTest, AToneBurstPressesAndReleasesTheTalkButton)
{
    // The tone's peak of 0.8 lies well above the activation level, and silence lies below the
    // deactivation level. The one second of tone and the three of silence each outlast the time
    // required, 0.1 s and 0.5 s.
    AutoTalkInfo info;
    info.on = true;
    info.activationLevel = 0.3f;
    info.activationTime = 0.1f;
    info.deactivationLevel = 0.2f;
    info.deactivationTime = 0.5f;
    client->ApplyAutoTalk(info);
    RunAudio(2.0);
    std::string seen;
    const auto run = [&](double seconds, bool loud) {
        // One engine step and one pump per three blocks, about 30 a second.
        for (int i = 0; i < static_cast<int>(seconds * kRate / kBlock); ++i)
        {
            std::fill(block.begin(), block.end(), 0.0f);
            // The phase starts again in each block, which leaves a small jump at the border. That
            // does not matter here, since only the level has to stay high.
            for (int n = 0; loud && n < kBlock; ++n)
                block[n] = 0.8f * static_cast<float>(std::sin(2 * M_PI * 440 * n / kRate));
            client->AudioProcess(block.data(), kBlock);
            if (i % 3 != 0)
                continue;
            client->ThreadUpdate();
            client->Update();
            // Gathers the commands of all runs into one string, so a second press during the tone
            // would show as an extra entry.
            const std::string now = Commands();
            if (!now.empty())
                seen += (seen.empty() ? "" : " ") + now;
        }
    };
    run(1.0, false);
    EXPECT_EQ(seen, "");
    run(1.0, true);
    EXPECT_EQ(seen, "4:-1");
    run(3.0, false);
    EXPECT_EQ(seen, "4:-1 5:-1");
}
}
