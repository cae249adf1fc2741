/*
 * Checks generated cue sounds by their samples: the lengths of four cues at three sample rates,
 * two sine cues against the formula, and one noise cue against its envelope. A cue is built in two
 * steps, construction and then NewSignal with the rate, and the sample count and data are read
 * from the same object afterwards.
 */
#include "AudioSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Vokeri;

TEST(AudioSignal, CueLengthsAtDeviceRates)
{
    struct Case
    {
        int rate;
        int start, ack, end, event;
    };
    // The lengths are fixed times scaled by the rate: 50 ms for start and ack (44100 / 20 = 2205),
    // 100 ms for end and 200 ms for event.
    const Case cases[] = {
        {44100, 2205, 2205, 4410, 8820},
        {48000, 2400, 2400, 4800, 9600},
        {8000, 400, 400, 800, 1600},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        AudioSignalStartTalk start;
        AudioSignalAckTalk ack;
        AudioSignalEndTalk end;
        AudioSignalNewEvent event;
        start.NewSignal(c.rate);
        ack.NewSignal(c.rate);
        end.NewSignal(c.rate);
        event.NewSignal(c.rate);
        EXPECT_EQ(start.GetCount(), c.start);
        EXPECT_EQ(ack.GetCount(), c.ack);
        EXPECT_EQ(end.GetCount(), c.end);
        EXPECT_EQ(event.GetCount(), c.event);
        EXPECT_TRUE(start.IsOwner());
    }
}

TEST(AudioSignal, TonesAreSinesAtATenthOfFullScale)
{
    struct Case
    {
        const char* name;
        int frequency;
        std::unique_ptr<AudioData> (*make)(int rate);
    };
    const Case cases[] = {
        {"start", 500,
         [](int rate) -> std::unique_ptr<AudioData> {
             auto tone = std::make_unique<AudioSignalStartTalk>();
             tone->NewSignal(rate);
             return tone;
         }},
        {"ack", 1000,
         [](int rate) -> std::unique_ptr<AudioData> {
             auto tone = std::make_unique<AudioSignalAckTalk>();
             tone->NewSignal(rate);
             return tone;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AudioData> tone = c.make(44100);
        // Index 2204 is the last of the 2205 samples; index 20 lies near the first peak of the 500
        // Hz tone.
        for (int i : {0, 1, 20, 2204})
            EXPECT_NEAR(tone->GetSamples()[i], 0.1 * std::sin(2 * 3.14159 * c.frequency * i / 44100), 1e-6) << i;
    }
}

TEST(AudioSignal, NoiseBurstsAreOneSidedUnderAHalfSine)
{
    AudioSignalEndTalk end;
    end.NewSignal(48000);
    const float* s = end.GetSamples();
    const int n = end.GetCount();
    EXPECT_EQ(s[0], 0.0f);
    // The bound is 0 at the start and peaks at 0.1 in the middle, at i = 2400 of 4800.
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(s[i] >= 0.0f && s[i] <= 0.1f * std::sin(3.14159 * i / n) + 1e-6f) << i;
    // Silence would also pass the bound above, so the burst must reach half of full height
    // somewhere.
    EXPECT_GT(*std::max_element(s, s + n), 0.05f);
}
