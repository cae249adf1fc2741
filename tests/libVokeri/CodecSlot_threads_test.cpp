#include "AudioCodec.h"
#include "CodecSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Vokeri;

namespace
{
// A codec that counts its living instances and whose frame size is its serial number,
// so a reader of a freed codec is caught by ASan and a torn hand-over by TSan.
class CountedCodec : public AudioCodec
{
public:
    explicit CountedCodec(int samples) : samples(samples) { ++alive; }
    ~CountedCodec() override { --alive; }
    bool Encode(AudioBuffer*, tTransmissionData*) override { return false; }
    bool Decode(tTransmissionData*, AudioBuffer*) override { return false; }
    int GetEncodeMinimalSamples(AudioBuffer*) override { return samples; }

    static std::atomic<int> alive;

private:
    const int samples;
};
std::atomic<int> CountedCodec::alive{0};
} // namespace

TEST(CodecSlot, ReplacingFreesThePreviousCodecAndKeepsTheSameOne)
{
    {
        CodecSlot slot;
        EXPECT_EQ(slot.GetEncodeMinimalSamples(nullptr), 0);
        auto* first = new CountedCodec(160);
        slot.Replace(first);
        slot.Replace(first); // the same object is kept, not freed
        EXPECT_EQ(CountedCodec::alive, 1);
        EXPECT_EQ(slot.Get(), first);
        slot.Replace(new CountedCodec(8));
        EXPECT_EQ(CountedCodec::alive, 1);
        EXPECT_EQ(slot.GetEncodeMinimalSamples(nullptr), 8);
        slot.Replace(nullptr);
        EXPECT_EQ(CountedCodec::alive, 0);
        EXPECT_EQ(slot.Get(), nullptr);
        slot.Replace(new CountedCodec(33));
    }
    EXPECT_EQ(CountedCodec::alive, 0); // the slot frees the last codec
}

// The audio thread asks for the frame size without pause while the engine thread
// replaces the codec thousands of times: every answer comes from a living codec.
TEST(CodecSlotThreads, AudioThreadNeverReadsAFreedCodec)
{
    constexpr int kReplacements = 5000;
    CodecSlot slot;
    slot.Replace(new CountedCodec(1));
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread audio([&] {
        while (!done.load())
        {
            const int samples = slot.GetEncodeMinimalSamples(nullptr);
            if (samples < 1 || samples > kReplacements)
                ++wrong;
        }
    });
    for (int i = 2; i <= kReplacements; ++i)
        slot.Replace(new CountedCodec(i));
    done = true;
    audio.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CountedCodec::alive, 1);
}
