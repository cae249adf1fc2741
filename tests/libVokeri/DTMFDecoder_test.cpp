/*
 * Feeds made-up signals to the decoder and compares what it prints to standard output with the
 * exact lines expected, one for each key press. Tones builds a signal from sines and noise, and
 * Detect runs it through a decoder of its own, so no state passes from one signal to the next. The
 * signals cover single keys at several levels, repeated and held keys, and sounds that must print
 * nothing.
 */
#include "DTMFDecoder.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vokeri::AudioData;
using Vokeri::DTMFDecoder;

namespace
{
// Frequencies in Hz of the keypad's rows and columns. One of each makes a key: kLow[1] with
// kHigh[2] is 770 and 1477 Hz, the key 6.
const int kLow[4] = {697, 770, 852, 941};
const int kHigh[4] = {1209, 1336, 1477, 1633};

// Tones at 8000 Hz, each at `amplitude`, plus uniform noise.
std::vector<float> Tones(std::vector<int> frequencies, int count, double amplitude, double noise, uint32_t seed = 5)
{
    TestSignals::Noise random(seed);
    std::vector<float> out(count, 0.0f);
    for (int i = 0; i < count; ++i)
    {
        for (int f : frequencies)
            out[i] += static_cast<float>(amplitude * std::sin(2 * M_PI * f * i / 8000));
        out[i] += static_cast<float>(noise * random.Next());
    }
    return out;
}

// What the decoder prints for the signal, fed in 160-sample blocks.
std::string Detect(const std::vector<float>& signal)
{
    // One decoder takes all the blocks, because a press spans several of them and must still be
    // reported once.
    DTMFDecoder decoder;
    testing::internal::CaptureStdout();
    for (size_t at = 0; at < signal.size(); at += 160)
    {
        // The last block may be shorter: 400 samples give two blocks of 160 and one of 80.
        std::vector<float> part(signal.begin() + at, signal.begin() + std::min(signal.size(), at + 160));
        AudioData block;
        block.Reference(part.data(), static_cast<int>(part.size()));
        decoder.Decode(&block);
    }
    return testing::internal::GetCapturedStdout();
}

std::string Line(char key)
{
    return std::string("DTMF Detected ") + key + " in PCM-16 stream\n";
}
}

TEST(DTMFDecoder, DetectsEveryKeyOnceInNoise)
{
    const char* keypad[4] = {"123A", "456B", "789C", "*0#D"};
    struct Level
    {
        double amplitude;
        double noise;
    };
    // The amplitude is per tone, so two tones at 0.45 reach up to 0.9 before the noise is added.
    const Level levels[] = {{0.25, 0.02}, {0.45, 0.1}, {0.05, 0.01}};
    for (const Level& level : levels)
        for (int low = 0; low < 4; ++low)
            for (int high = 0; high < 4; ++high)
            {
                const char key = keypad[low][high];
                SCOPED_TRACE(testing::Message() << key << " at " << level.amplitude);
                // 100 ms of key, the length of a dialled digit.
                EXPECT_EQ(Detect(Tones({kLow[low], kHigh[high]}, 800, level.amplitude, level.noise)), Line(key));
            }
}

TEST(DTMFDecoder, ReportsEachPressOfAKey)
{
    std::vector<float> signal = Tones({kLow[1], kHigh[2]}, 800, 0.3, 0.02);
    // 400 samples are 50 ms of silence, which separates the two presses.
    const std::vector<float> gap(400, 0.0f);
    const std::vector<float> second = Tones({kLow[3], kHigh[1]}, 4000, 0.3, 0.02); // held half a second
    signal.insert(signal.end(), gap.begin(), gap.end());
    signal.insert(signal.end(), second.begin(), second.end());
    EXPECT_EQ(Detect(signal), Line('6') + Line('0'));
}

TEST(DTMFDecoder, StaysQuietWithoutAKey)
{
    struct Case
    {
        const char* name;
        std::vector<float> signal;
    };
    // The three-tone case contains a valid pair, 697 and 1209 Hz, the key 1; the extra 1633 Hz
    // must keep it from being reported.
    const Case cases[] = {
        {"silence", std::vector<float>(8000, 0.0f)},
        {"one low tone", Tones({kLow[2]}, 8000, 0.4, 0.01)},
        {"one high tone", Tones({kHigh[0]}, 8000, 0.4, 0.01)},
        {"two low tones", Tones({kLow[0], kLow[3]}, 8000, 0.3, 0.01)},
        {"three tones", Tones({kLow[0], kHigh[0], kHigh[3]}, 8000, 0.3, 0.01)},
        {"noise", Tones({}, 8000, 0.0, 0.8)},
        {"voice", TestSignals::SpeechLike(8000, 8000 * 10)},
        {"loud voice",
         [] {
             std::vector<float> voice = TestSignals::SpeechLike(8000, 8000 * 5, 11);
             for (float& s : voice)
                 s *= 3.0f; // clipped far beyond full scale
             return voice;
         }()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Detect(c.signal), "");
    }
}
