#include "AudioCodec_Gsm.h"

#include "TestSignals.h"

#include <gsm.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using Vokeri::AudioBuffer;
using Vokeri::AudioCodec_Gsm;
using Vokeri::tTransmissionData;

namespace
{
constexpr int kFrames = 50; // one second

// The 16-bit samples a codec sees for the float signal.
std::vector<gsm_signal> ToPcm(const std::vector<float>& signal)
{
    std::vector<gsm_signal> pcm(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
        pcm[i] = static_cast<gsm_signal>(signal[i] * 32767.0f);
    return pcm;
}

class PlainGsm
{
public:
    PlainGsm() : state(gsm_create()) {}
    ~PlainGsm() { gsm_destroy(state); }
    gsm state;
};
}

TEST(AudioCodecGsm, FramesMatchPlainLibgsmBitForBit)
{
    const std::vector<float> signal = TestSignals::SpeechLike(8000, 160 * kFrames, 7);
    std::vector<gsm_signal> pcm = ToPcm(signal);

    AudioCodec_Gsm codec;
    auto in = std::make_unique<AudioBuffer>();
    in->Put(signal.data(), static_cast<unsigned int>(signal.size()));
    PlainGsm reference;
    for (int f = 0; f < kFrames; ++f)
    {
        SCOPED_TRACE(f);
        tTransmissionData frame;
        std::memset(&frame, 0, sizeof frame);
        ASSERT_TRUE(codec.Encode(in.get(), &frame));
        gsm_frame expected;
        gsm_encode(reference.state, pcm.data() + 160 * f, expected);
        ASSERT_EQ(std::memcmp(frame.payload, expected, sizeof expected), 0);
    }
}

TEST(AudioCodecGsm, DecodesPlainLibgsmFramesBitForBit)
{
    const std::vector<float> signal = TestSignals::SpeechLike(8000, 160 * kFrames, 9);
    std::vector<gsm_signal> pcm = ToPcm(signal);
    PlainGsm encoder, decoder;
    AudioCodec_Gsm codec;
    auto out = std::make_unique<AudioBuffer>();
    for (int f = 0; f < kFrames; ++f)
    {
        SCOPED_TRACE(f);
        tTransmissionData frame;
        std::memset(&frame, 0, sizeof frame);
        frame.length = 33;
        gsm_encode(encoder.state, pcm.data() + 160 * f, frame.payload);
        gsm_signal expected[160];
        gsm_frame copy;
        std::memcpy(copy, frame.payload, sizeof copy);
        ASSERT_EQ(gsm_decode(decoder.state, copy, expected), 0);

        ASSERT_TRUE(codec.Decode(&frame, out.get()));
        float decoded[160];
        ASSERT_TRUE(out->Get(decoded, 160, false));
        for (int i = 0; i < 160; ++i)
            ASSERT_EQ(decoded[i], expected[i] / 32767.0f) << i;
    }
}
