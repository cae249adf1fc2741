/*
 * Checks the ADPCM coder against codes worked out by hand, then checks that the decoder stays in
 * step with it. Both sides carry a state of predicted value and step index from call to call, and
 * each code is relative to that state, so a single difference would spoil all later samples.
 */
#include "Codecs/adpcm/oxaAdpcm.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <vector>

using Vokeri::oxaAdpcm;
using Vokeri::oxaAdpcmState;

TEST(oxaAdpcm, CodesKnownSamples)
{
    struct Case
    {
        const char* name;
        std::vector<int16_t> samples;
        oxaAdpcmState before;
        // Two codes a byte, the first sample in the high half. In "small steps", 3 gives 4*3/7 = 1
        // and predicts 1; -3 is then 4 below, giving 16/7 = 2 plus the sign bit 8, so 0xa, and
        // predicts -2.
        std::vector<uint8_t> codes;
        int16_t predicted;
        int16_t index;
    };
    const Case cases[] = {
        // Step 7: 4*1000/7 caps at 7, reconstructs +12; index +8 -> step 16: +30.
        {"rising", {1000, 1000}, {0, 0}, {0x77}, 42, 16},
        {"falling, odd count", {-1000}, {0, 0}, {0xf0}, -12, 8},
        {"small steps", {0, 3, -3}, {0, 0}, {0x01, 0xa0}, -2, 0},
        {"top of the table", {32767}, {32700, 88}, {0x00}, 32767, 87},
        // Code 0 still adds step/8: the prediction overshoots upwards.
        {"index from the wire clamped", {-32768}, {-32768, 200}, {0x00}, -28673, 87},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        oxaAdpcmState state = c.before;
        // The filler shows any half byte left unwritten: with an odd count the low half must
        // become 0.
        std::vector<uint8_t> codes(c.codes.size(), 0xee);
        oxaAdpcm::Encode(c.samples.data(), codes.data(), static_cast<int>(c.samples.size()), state);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(state.predicted, c.predicted);
        EXPECT_EQ(state.index, c.index);
    }
}

// The decoder rebuilds exactly the prediction the encoder tracked, sample by sample.
TEST(oxaAdpcm, DecoderFollowsTheEncodersPrediction)
{
    const std::vector<float> signal = TestSignals::SpeechLike(8000, 2000, 3);
    std::vector<int16_t> pcm(signal.size());
    // Relies on the signal staying within -1 to 1; beyond that the product would not fit 16 bits.
    for (size_t i = 0; i < signal.size(); ++i)
        pcm[i] = static_cast<int16_t>(signal[i] * 32767);

    oxaAdpcmState encoder, decoder;
    // One sample per call, so the states can be compared after each one.
    std::vector<uint8_t> codes(1);
    std::vector<int16_t> decoded(1);
    for (size_t i = 0; i < pcm.size(); ++i)
    {
        oxaAdpcm::Encode(&pcm[i], codes.data(), 1, encoder);
        oxaAdpcm::Decode(codes.data(), decoded.data(), 1, decoder);
        ASSERT_EQ(decoded[0], encoder.predicted) << i;
        ASSERT_EQ(decoder.index, encoder.index) << i;
    }
}
