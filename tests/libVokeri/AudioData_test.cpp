/*
 * Checks a block of samples that either owns its buffer or views memory held elsewhere: how
 * ownership passes between blocks, how the capacity bounds the count, and what the in-place
 * operations do to the samples. Each test builds its own blocks; many fill them from a list and
 * compare the samples read back. The values are chosen so that most steps can be checked exactly,
 * while the sine needs a tolerance.
 */
#include "AudioData.h"

#include <gtest/gtest.h>

#include <vector>

using Vokeri::AudioData;

namespace
{
std::vector<float> Contents(const AudioData& block)
{
    // Reads as many samples as the count says, not the capacity, so a comparison checks the count
    // as well.
    return std::vector<float>(block.GetSamples(), block.GetSamples() + block.GetCount());
}

void Fill(AudioData& block, std::vector<float> values)
{
    block.Copy(values.data(), static_cast<int>(values.size()), true);
}
}

TEST(AudioData, NewZeroesAndOwnsItsSamples)
{
    AudioData block;
    // Starts from a buffer of another size: after New the capacity must be 3, not the 4 left from
    // before.
    block.Grow(4);
    block.New(3);
    EXPECT_TRUE(block.IsOwner());
    EXPECT_EQ(block.GetCapacity(), 3);
    EXPECT_EQ(Contents(block), (std::vector<float>{0, 0, 0}));
    block.Destroy();
    EXPECT_FALSE(block.IsOwner());
    EXPECT_EQ(block.GetSamples(), nullptr);
    EXPECT_EQ(block.GetCount(), 0);
}

TEST(AudioData, ReferenceIsAViewThatWalksAlongTheBuffer)
{
    float memory[6] = {1, 2, 3, 4, 5, 6};
    AudioData view;
    view.New(10);
    view.Reference(memory, 2);
    EXPECT_FALSE(view.IsOwner());
    // The start moves by two samples and the count stays 2, so the view now covers memory[2] and
    // memory[3].
    view.IncrementReference(2);
    EXPECT_EQ(Contents(view), (std::vector<float>{3, 4}));

    AudioData other;
    // Referencing a block takes its present window: the moved start, and a capacity of the 2
    // samples in view, not the 10 once allocated.
    other.Reference(&view);
    EXPECT_EQ(other.GetSamples(), memory + 2);
    EXPECT_EQ(other.GetCapacity(), 2);
}

TEST(AudioData, OwnTakesOverOwnedSamplesAndCopiesAView)
{
    AudioData owner;
    Fill(owner, {1, 2, 3});
    float* samples = owner.GetSamples();
    AudioData taker;
    // The buffer changes hands without a copy, hence the same pointer. The old owner still views
    // it, so taker must stay alive while owner is read below.
    taker.Own(&owner);
    EXPECT_TRUE(taker.IsOwner());
    EXPECT_FALSE(owner.IsOwner());
    EXPECT_EQ(taker.GetSamples(), samples);
    EXPECT_EQ(taker.GetCount(), 3);

    AudioData copier;
    copier.Own(&owner); // owner is a view now: its samples are copied
    EXPECT_TRUE(copier.IsOwner());
    EXPECT_NE(copier.GetSamples(), samples);
    EXPECT_EQ(Contents(copier), (std::vector<float>{1, 2, 3}));
}

TEST(AudioData, CopyResizesOnlyWhenAskedAndNeverOverrunsTheBuffer)
{
    const std::vector<float> five = {1, 2, 3, 4, 5};
    AudioData block;
    block.New(3);
    float* before = block.GetSamples();

    block.Copy(five.data(), 2, false);
    EXPECT_EQ(block.GetSamples(), before);
    EXPECT_EQ(Contents(block), (std::vector<float>{1, 2}));

    block.Copy(five.data(), 5, false); // too long for the buffer: cut to its capacity
    EXPECT_EQ(Contents(block), (std::vector<float>{1, 2, 3}));

    block.Copy(five.data(), 5, true);
    EXPECT_EQ(block.GetCapacity(), 5);
    EXPECT_EQ(Contents(block), five);
}

TEST(AudioData, SetCountStaysWithinTheCapacity)
{
    AudioData block;
    block.New(8);
    block.SetCount(5);
    EXPECT_EQ(block.GetCount(), 5);
    // Counts out of range are clamped, not refused: 9 becomes the capacity of 8, and -1 becomes 0.
    block.SetCount(9);
    EXPECT_EQ(block.GetCount(), 8);
    block.SetCount(-1);
    EXPECT_EQ(block.GetCount(), 0);
}

TEST(AudioData, BlockOperations)
{
    struct Case
    {
        const char* name;
        void (*apply)(AudioData&);
        std::vector<float> expected;
    };
    // Every case starts from {0.5, -2, 0, 1.5}. Mixing runs over the shorter of the two lengths:
    // two ones change only the first two samples, and of six ones the last two are ignored.
    const Case cases[] = {
        {"volume", [](AudioData& b) { b.ApplyVolume(0.5f); }, {0.25f, -1.0f, 0.0f, 0.75f}},
        {"clip", [](AudioData& b) { b.Clip(1.0f); }, {0.5f, -1.0f, 0.0f, 1.0f}},
        {"silence", [](AudioData& b) { b.Silence(); }, {0, 0, 0, 0}},
        {"mix shorter block",
         [](AudioData& b) {
             AudioData other;
             Fill(other, {1, 1});
             b.Mix(&other);
         },
         {1.5f, -1.0f, 0.0f, 1.5f}},
        {"mix longer block",
         [](AudioData& b) {
             AudioData other;
             Fill(other, {1, 1, 1, 1, 1, 1});
             b.Mix(&other);
         },
         {1.5f, -1.0f, 1.0f, 2.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioData block;
        Fill(block, {0.5f, -2.0f, 0.0f, 1.5f});
        c.apply(block);
        EXPECT_EQ(Contents(block), c.expected);
    }
}

TEST(AudioData, SmoothFadesWithinAQuarterBlockAndCarriesTheGain)
{
    struct Case
    {
        const char* name;
        float gain;
        bool up;
        std::vector<float> expected;
        float gainAfter;
    };
    // 8 samples: the step is 0.5.
    const Case cases[] = {
        {"rise from 0", 0.0f, true, {0.5f, 1, 1, 1, 1, 1, 1, 1}, 1.0f},
        {"fall from 1", 1.0f, false, {0.5f, 0, 0, 0, 0, 0, 0, 0}, 0.0f},
        {"rise from 0.25", 0.25f, true, {0.75f, 1, 1, 1, 1, 1, 1, 1}, 1.0f},
        {"already up", 1.0f, true, {1, 1, 1, 1, 1, 1, 1, 1}, 1.0f},
        {"already down", 0.0f, false, {0, 0, 0, 0, 0, 0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioData block;
        // With samples of 1 the output is the gain itself.
        Fill(block, std::vector<float>(8, 1.0f));
        float gain = c.gain;
        block.Smooth(gain, c.up);
        EXPECT_EQ(Contents(block), c.expected);
        EXPECT_EQ(gain, c.gainAfter);
    }

    // A block without samples must leave the gain as it was, so the next block carries on from
    // there.
    AudioData empty;
    float gain = 0.3f;
    empty.Smooth(gain, true);
    EXPECT_EQ(gain, 0.3f);
}

TEST(AudioData, SineGeneratorIsA44100HzToneFromTheOffset)
{
    AudioData block;
    block.New(4);
    // Offset 1 skips the sample at angle 0, so the values are the sines of 90, 180 and 270
    // degrees: 1, 0, -1.
    block.SineGenerator(11025, 1); // a quarter turn per sample
    EXPECT_NEAR(block.GetSamples()[0], 1.0f, 1e-3);
    EXPECT_NEAR(block.GetSamples()[1], 0.0f, 1e-3);
    EXPECT_NEAR(block.GetSamples()[2], -1.0f, 1e-3);
}
