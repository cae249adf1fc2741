#include "AudioBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

using Vokeri::AudioBuffer;
using Vokeri::AudioBufferTrail;
using Vokeri::AudioBufferTrigStream;
using Vokeri::AudioData;

namespace
{
constexpr int kSize = AudioBuffer::kSize;

std::vector<float> Ramp(int count, float from = 1.0f)
{
    std::vector<float> out(count);
    std::iota(out.begin(), out.end(), from);
    return out;
}
}

TEST(AudioBuffer, PutIsAllOrNothing)
{
    struct Case
    {
        const char* name;
        int queued;
        unsigned int put;
        bool written;
    };
    const Case cases[] = {
        {"into an empty ring", 0, 100, true},
        {"up to one below the size", 0, kSize - 1, true},
        {"the whole size", 0, kSize, false},
        {"one too many", kSize - 100, 100, false},
        {"the last free slot but one", kSize - 100, 99, true},
        {"nothing", 10, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto ring = std::make_unique<AudioBuffer>();
        ring->FillSilence(c.queued);
        const std::vector<float> samples(c.put, 0.5f);
        EXPECT_EQ(ring->Put(samples.data(), c.put), c.written);
        EXPECT_EQ(ring->GetAvailable(), c.queued + (c.written ? c.put : 0));
    }
}

TEST(AudioBuffer, GetDeliversFullBlocksAndTheTailOfAStream)
{
    struct Case
    {
        const char* name;
        int queued;
        bool allowPartial;
        bool trigger;
        bool delivered;
        int consumed;
    };
    const Case cases[] = {
        {"full block", 6, false, false, true, 4},
        {"exact block", 4, false, false, true, 4},
        {"short without permission", 3, false, false, false, 0},
        {"short with partial allowed", 3, true, false, true, 3},
        {"short after the one-shot trigger", 3, false, true, true, 3},
        {"empty ring", 0, true, true, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto ring = std::make_unique<AudioBuffer>();
        const std::vector<float> samples = Ramp(c.queued);
        ring->Put(samples.data(), c.queued);
        if (c.trigger)
            ring->IncompleteGoodTrigger();
        std::vector<float> out(4, -9.0f);
        EXPECT_EQ(ring->Get(out.data(), 4, c.allowPartial), c.delivered);
        EXPECT_EQ(ring->GetAbsRead(), c.consumed);
        std::vector<float> expected(4, -9.0f); // untouched unless delivered
        if (c.delivered)
            for (int i = 0; i < 4; ++i)
                expected[i] = i < c.consumed ? samples[i] : 0.0f;
        EXPECT_EQ(out, expected);
    }
}

TEST(AudioBuffer, IncompleteGoodTriggerPassesOneShortReadOnly)
{
    auto ring = std::make_unique<AudioBuffer>();
    const std::vector<float> samples = Ramp(6);
    ring->Put(samples.data(), 6);
    ring->IncompleteGoodTrigger();
    std::vector<float> out(4);
    EXPECT_TRUE(ring->Get(out.data(), 4, false)); // full: the trigger stays armed
    EXPECT_TRUE(ring->Get(out.data(), 4, false)); // short: uses it
    ring->Put(samples.data(), 2);
    EXPECT_FALSE(ring->Get(out.data(), 4, false));
}

TEST(AudioBuffer, KeepsOrderAcrossTheEndOfTheRing)
{
    auto ring = std::make_unique<AudioBuffer>();
    ring->FillSilence(kSize - 300);
    ring->Flush();
    const std::vector<float> samples = Ramp(1000);
    AudioData in, out;
    in.Copy(samples.data(), 1000, true);
    out.New(1000);
    ASSERT_TRUE(ring->Put(in));
    ASSERT_TRUE(ring->Get(out, false));
    EXPECT_EQ(std::vector<float>(out.GetSamples(), out.GetSamples() + 1000), samples);
}

// A day of audio passes 2^31 samples; the counters and slots must not wrap.
TEST(AudioBuffer, CountersKeepCountingPast32Bits)
{
    auto ring = std::make_unique<AudioBuffer>();
    const int64_t target = (int64_t{1} << 31) + 12345;
    while (ring->GetAbsWritten() + (kSize - 1) < target)
    {
        ASSERT_TRUE(ring->FillSilence(kSize - 1));
        ring->Flush();
    }
    const std::vector<float> samples = Ramp(kSize - 1);
    ASSERT_TRUE(ring->Put(samples.data(), kSize - 1));
    EXPECT_GT(ring->GetAbsWritten(), int64_t{1} << 31);
    EXPECT_EQ(ring->GetAvailable(), kSize - 1);
    std::vector<float> out(kSize - 1);
    ASSERT_TRUE(ring->Get(out.data(), kSize - 1, false));
    EXPECT_EQ(out, samples);
}

TEST(AudioBuffer, FlushDropsWhatIsQueuedAndResetRestarts)
{
    auto ring = std::make_unique<AudioBuffer>();
    ring->FillSilence(50);
    ring->Flush();
    EXPECT_EQ(ring->GetAvailable(), 0);
    EXPECT_EQ(ring->GetAbsWritten(), 50);
    ring->FillSilence(20);
    ring->Reset();
    EXPECT_EQ(ring->GetAbsWritten(), 0);
    EXPECT_EQ(ring->GetAbsRead(), 0);
    EXPECT_FALSE(ring->FillSilence(0));
    EXPECT_EQ(ring->GetPreloadLevel(), 0.0f);
}

TEST(AudioBufferTrigStream, HoldsBackAfterRunningDryUntilItHasAReserve)
{
    const int preload = AudioBufferTrigStream::kPreload;
    auto ring = std::make_unique<AudioBufferTrigStream>();
    std::vector<float> out(100);

    ring->FillSilence(100);
    EXPECT_TRUE(ring->Get(out.data(), 100, true));  // not preloading at first
    EXPECT_FALSE(ring->Get(out.data(), 100, true)); // exactly empty: preload starts
    EXPECT_TRUE(ring->IsPreloading());

    ring->FillSilence(preload);
    EXPECT_FALSE(ring->Get(out.data(), 100, true)); // 4000 is not more than 4000
    EXPECT_EQ(ring->GetAvailable(), preload);
    EXPECT_FLOAT_EQ(ring->GetPreloadLevel(), 1.0f);

    ring->FillSilence(1);
    EXPECT_TRUE(ring->Get(out.data(), 100, true));
    EXPECT_FALSE(ring->IsPreloading());
}

TEST(AudioBufferTrigStream, ReadsALowRingNormallyAndFlushLoadedPlaysItOut)
{
    auto ring = std::make_unique<AudioBufferTrigStream>();
    std::vector<float> out(100);
    ring->FillSilence(150);
    EXPECT_TRUE(ring->Get(out.data(), 100, false));
    EXPECT_TRUE(ring->Get(out.data(), 100, true));  // the 50-sample tail, not preloading
    EXPECT_FALSE(ring->Get(out.data(), 100, true)); // now empty

    ring->FillSilence(1000);
    EXPECT_FLOAT_EQ(ring->GetPreloadLevel(), 0.25f);
    EXPECT_FALSE(ring->Get(out.data(), 100, true));
    ring->FlushLoaded();
    EXPECT_TRUE(ring->Get(out.data(), 100, true));
}

// A listener's link stalls for 25 s while the talk goes on, then delivers everything
// at once. Live, the sender is at sample `live`; what plays must stay within the bound
// behind it, the oldest of the backlog dropped, the rest played in order.
TEST(AudioBufferTrigStream, AStalledLinkPlaysAtMostTheBoundBehindLive)
{
    constexpr int kRate = 8000;
    constexpr int kBlock = kRate / 40; // one read of the sound stream
    constexpr int kFrame = 8;          // one received voice frame
    auto ring = std::make_unique<AudioBufferTrigStream>();
    int64_t live = 0;      // samples the talker has spoken
    int64_t delivered = 0; // samples that reached the ring
    auto deliver = [&] {
        for (; delivered < live; delivered += kFrame)
            ASSERT_TRUE(ring->Put(Ramp(kFrame, static_cast<float>(delivered)).data(), kFrame));
    };
    std::vector<float> out(kBlock);
    int64_t mostBehind = 0;
    float previous = -1.0f;
    int jumps = 0;
    auto play = [&] {
        if (!ring->Get(out.data(), kBlock, false))
            return;
        mostBehind = std::max(mostBehind, live - static_cast<int64_t>(out[0]));
        jumps += out[0] != previous + 1.0f && previous >= 0.0f;
        for (int i = 1; i < kBlock; ++i)
            ASSERT_EQ(out[i], out[i - 1] + 1.0f);
        previous = out[kBlock - 1];
    };
    for (int second = 0; second < 35; ++second)
        for (int block = 0; block < kRate / kBlock; ++block)
        {
            live += kBlock;
            const bool stalled = second >= 5 && second < 30;
            if (!stalled)
                deliver();
            play();
        }
    ASSERT_EQ(delivered, live);
    EXPECT_LE(mostBehind, AudioBufferTrigStream::kMostQueued + kBlock)
        << "played " << double(mostBehind) / kRate << " s behind live";
    EXPECT_EQ(jumps, 1) << "the backlog was cut once, then played whole";
    EXPECT_LE(ring->GetAvailable(), AudioBufferTrigStream::kMostQueued);
}

TEST(AudioBufferTrail, GivesTheNewestSamplesWithoutConsumingThem)
{
    auto trail = std::make_unique<AudioBufferTrail>();
    std::vector<float> out(3, -1.0f);
    AudioData block;
    block.Copy(Ramp(3).data(), 3, true);
    trail->Put(block);
    EXPECT_FALSE(trail->Get(out.data(), 3, false)); // needs more than 3 written
    EXPECT_EQ(out, std::vector<float>(3, -1.0f));

    block.Copy(Ramp(3, 4.0f).data(), 3, true);
    trail->Put(block);
    ASSERT_TRUE(trail->Get(out.data(), 3, false));
    EXPECT_EQ(out, (std::vector<float>{4, 5, 6}));
    std::vector<float> five(5);
    ASSERT_TRUE(trail->Get(five.data(), 5, false));
    EXPECT_EQ(five, (std::vector<float>{2, 3, 4, 5, 6}));
    EXPECT_EQ(trail->GetAbsWritten(), 6);
}

TEST(AudioBufferTrail, NeverFillsUp)
{
    auto trail = std::make_unique<AudioBufferTrail>();
    AudioData block;
    block.New(100000);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(trail->Put(block));
    block.New(kSize);
    EXPECT_TRUE(trail->Get(block, false)); // the whole ring is recent past
    block.New(kSize + 1);
    EXPECT_FALSE(trail->Get(block, false)); // more than the ring holds
}
