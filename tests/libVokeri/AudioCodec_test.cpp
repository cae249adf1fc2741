#include "AudioCodec.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using Vokeri::AudioBuffer;
using Vokeri::AudioCodec;
using Vokeri::tTransmissionData;

namespace
{
struct CodecInfo
{
    unsigned int index;
    const char* name;
    int samples;
    int length;
};

const CodecInfo kCodecs[] = {
    {0, "Float 44K", 8, 32}, {1, "44K 16bit", 16, 32}, {8, "8K Adpcm", 29, 33},
    {9, "Gsm", 160, 33},     {11, "Gsm4K", 320, 33},
};

tTransmissionData ZeroFrame()
{
    tTransmissionData frame;
    std::memset(&frame, 0, sizeof frame);
    return frame;
}

// Encodes the whole signal frame by frame and decodes each frame into the result.
std::vector<float> RoundTrip(unsigned int index, const std::vector<float>& signal, std::vector<int>* lengths = nullptr)
{
    std::unique_ptr<AudioCodec> encoder(AudioCodec::NewIndex(index));
    std::unique_ptr<AudioCodec> decoder(AudioCodec::NewIndex(index));
    auto in = std::make_unique<AudioBuffer>();
    auto out = std::make_unique<AudioBuffer>();
    in->Put(signal.data(), static_cast<unsigned int>(signal.size()));
    tTransmissionData frame = ZeroFrame();
    while (encoder->Encode(in.get(), &frame))
    {
        if (lengths)
            lengths->push_back(frame.length);
        decoder->Decode(&frame, out.get());
    }
    std::vector<float> decoded(out->GetAvailable());
    out->Get(decoded.data(), static_cast<unsigned int>(decoded.size()), false);
    return decoded;
}
}

TEST(AudioCodec, NewIndexMakesTheCodecsOfTheTable)
{
    for (const CodecInfo& c : kCodecs)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AudioCodec> codec(AudioCodec::NewIndex(c.index));
        ASSERT_NE(codec, nullptr);
        EXPECT_STREQ(AudioCodec::GetName(c.index), c.name);
        EXPECT_EQ(codec->GetEncodeMinimalSamples(nullptr), c.samples);
    }
    for (unsigned int index : {2u, 3u, 7u, 10u, 12u, 255u, 0xffffffffu})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(AudioCodec::NewIndex(index), nullptr);
        EXPECT_EQ(AudioCodec::GetName(index), nullptr);
    }
}

TEST(AudioCodec, EncodeWaitsForAWholeFrame)
{
    for (const CodecInfo& c : kCodecs)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AudioCodec> codec(AudioCodec::NewIndex(c.index));
        auto ring = std::make_unique<AudioBuffer>();
        ring->FillSilence(c.samples - 1);
        tTransmissionData frame = ZeroFrame();
        EXPECT_FALSE(codec->Encode(ring.get(), &frame));
        EXPECT_EQ(ring->GetAvailable(), c.samples - 1);
        EXPECT_EQ(frame.length, 0);

        ring->FillSilence(1);
        EXPECT_TRUE(codec->Encode(ring.get(), &frame));
        EXPECT_EQ(ring->GetAvailable(), 0);
        EXPECT_EQ(frame.length, c.length);
    }
}

TEST(AudioCodec, RoundTripKeepsTheSignal)
{
    struct Case
    {
        unsigned int index;
        double minSnrDb; // quality floor on a voice-like signal
    };
    // Plain is exact; 16-bit loses only the truncation (about 90 dB at this level).
    const Case cases[] = {{0, 200}, {1, 70}, {8, 20}, {9, 9}, {11, 6}};
    const int frames = 2 * 29 * 320; // whole frames of every codec
    const std::vector<float> signal = TestSignals::SpeechLike(8000, frames);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(AudioCodec::GetName(c.index));
        std::vector<int> lengths;
        const std::vector<float> decoded = RoundTrip(c.index, signal, &lengths);
        ASSERT_EQ(decoded.size(), signal.size());
        const int frameSamples = static_cast<int>(signal.size() / lengths.size());
        for (int length : lengths)
            ASSERT_EQ(length, frameSamples == 8 || frameSamples == 16 ? 32 : 33);
        // Codec 11 halves the rate and doubles it back through band-limited filters,
        // each delaying by its own length: 90 samples at 8000 Hz in all.
        const int lag = c.index == 11 ? 90 : 0;
        const double snr =
            TestSignals::SnrDb(signal.data(), decoded.data() + lag, static_cast<int>(signal.size()) - lag);
        EXPECT_GT(snr, c.minSnrDb);
    }
}

TEST(AudioCodec, SixteenBitTruncatesTowardZero)
{
    const std::vector<float> signal = {0.5f,   -0.5f, 1.0f,   -1.0f, 1.5f,  -1.5f, 0.0f,  1e-6f,
                                       -1e-6f, 0.25f, -0.25f, 0.1f,  -0.1f, 0.9f,  -0.9f, 0.75f};
    const std::vector<float> decoded = RoundTrip(1, signal);
    ASSERT_EQ(decoded.size(), signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float clamped = std::min(1.0f, std::max(-1.0f, signal[i]));
        EXPECT_EQ(decoded[i], static_cast<int>(clamped * 32767.0f) / 32767.0f) << i;
    }
}

// The length byte comes from the wire: whatever it says, no decoder reads past the
// payload, and a length that cannot be right is dropped and counted.
TEST(AudioCodec, DecodeTrustsNoLengthBeyondThePayload)
{
    struct Case
    {
        unsigned int index;
        int length;
        int samples; // appended to the ring
        bool rejected;
    };
    const Case cases[] = {
        {0, 32, 8, false},    {0, 33, 8, false},   {0, 7, 1, false},   {0, 34, 0, true},  {0, 255, 0, true},
        {1, 32, 16, false},   {1, 1, 0, false},    {1, 34, 0, true},   {1, 200, 0, true}, {8, 33, 29, false},
        {8, 10, 6, false},    {8, 4, 0, false},    {8, 3, 0, true},    {8, 0, 0, true},   {8, 34, 0, true},
        {8, 255, 0, true},    {9, 33, 160, false}, {9, 32, 0, true},   {9, 34, 0, true},  {9, 0, 0, true},
        {11, 33, 320, false}, {11, 32, 0, true},   {11, 255, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << AudioCodec::GetName(c.index) << " length " << c.length);
        std::unique_ptr<AudioCodec> codec(AudioCodec::NewIndex(c.index));
        auto ring = std::make_unique<AudioBuffer>();
        tTransmissionData frame = ZeroFrame();
        frame.payload[0] = 0xd0; // GSM magic, so only the length decides
        frame.length = static_cast<uint8_t>(c.length);
        codec->Decode(&frame, ring.get());
        EXPECT_EQ(ring->GetAvailable(), c.samples);
        EXPECT_EQ(codec->GetRejectedFrames(), c.rejected ? 1u : 0u);
    }
}

TEST(AudioCodec, GsmDropsAFrameWithoutTheMagic)
{
    for (unsigned int index : {9u, 11u})
    {
        SCOPED_TRACE(index);
        std::unique_ptr<AudioCodec> codec(AudioCodec::NewIndex(index));
        auto ring = std::make_unique<AudioBuffer>();
        tTransmissionData frame = ZeroFrame();
        frame.length = 33;
        frame.payload[0] = 0x5d;
        EXPECT_FALSE(codec->Decode(&frame, ring.get()));
        EXPECT_EQ(ring->GetAvailable(), 0);
        EXPECT_EQ(codec->GetRejectedFrames(), 1u);
    }
}

TEST(AudioCodec, AdpcmFramesDecodeFromTheStateTheyCarry)
{
    const std::vector<float> signal = TestSignals::SpeechLike(8000, 29 * 3);
    std::unique_ptr<AudioCodec> encoder(AudioCodec::NewIndex(8));
    auto in = std::make_unique<AudioBuffer>();
    in->Put(signal.data(), 29 * 3);
    tTransmissionData frames[3];
    for (tTransmissionData& frame : frames)
    {
        frame = ZeroFrame();
        ASSERT_TRUE(encoder->Encode(in.get(), &frame));
    }
    EXPECT_EQ(frames[0].payload[0] | frames[0].payload[1] | frames[0].payload[2] | frames[0].payload[3], 0);
    EXPECT_EQ(frames[0].payload[18] & 0x0f, 0); // 29 codes: the last low nibble is spare
    for (int i = 19; i < 33; ++i)
        EXPECT_EQ(frames[0].payload[i], 0) << i;

    // All three in order, or the last alone on a fresh decoder: the same samples.
    std::unique_ptr<AudioCodec> continuous(AudioCodec::NewIndex(8));
    std::unique_ptr<AudioCodec> fresh(AudioCodec::NewIndex(8));
    auto all = std::make_unique<AudioBuffer>();
    auto last = std::make_unique<AudioBuffer>();
    for (tTransmissionData& frame : frames)
        continuous->Decode(&frame, all.get());
    fresh->Decode(&frames[2], last.get());
    std::vector<float> a(87), b(29);
    all->Get(a.data(), 87, false);
    last->Get(b.data(), 29, false);
    EXPECT_EQ(std::vector<float>(a.begin() + 58, a.end()), b);
}

TEST(AudioCodec, AdpcmClampsAStepIndexFromTheWire)
{
    std::unique_ptr<AudioCodec> codec(AudioCodec::NewIndex(8));
    auto ring = std::make_unique<AudioBuffer>();
    tTransmissionData frame = ZeroFrame();
    frame.length = 33;
    frame.payload[2] = 0xff; // index -1 ...
    frame.payload[3] = 0xff;
    frame.payload[4] = 0x70; // code 7: +((7*7)>>2) + (7>>3) = 12 at index 0
    ASSERT_TRUE(codec->Decode(&frame, ring.get()));
    float first;
    ring->Get(&first, 1, false);
    EXPECT_EQ(first, 12 / 32767.0f);

    frame.payload[2] = 0x00; // ... and index 256
    frame.payload[3] = 0x01;
    ring->Flush();
    ASSERT_TRUE(codec->Decode(&frame, ring.get()));
    ring->Get(&first, 1, false);
    EXPECT_EQ(first, 1.0f); // the top step, clamped to full scale
}

TEST(AudioCodec, Gsm4KTurnsFortyMillisecondsIntoOneFrame)
{
    std::vector<int> lengths;
    const std::vector<float> decoded = RoundTrip(11, TestSignals::SpeechLike(8000, 3200), &lengths);
    EXPECT_EQ(lengths.size(), 10u);
    EXPECT_EQ(decoded.size(), 3200u);
}
