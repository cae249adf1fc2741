/*
 * Codes the same signal once alone and then twice at the same time on two threads, for each of
 * four codec indices, and expects all three decoded streams to be equal sample for sample.
 */
#include "AudioCodec.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace Vokeri;

// Two codecs of one kind coding at once on two threads share no scratch.
TEST(AudioCodecThreads, CodecsOnTwoThreadsDoNotInterfere)
{
    const std::vector<float> signal = TestSignals::SpeechLike(8000, 160 * 100, 4);
    for (unsigned int index : {1u, 8u, 9u, 11u})
    {
        SCOPED_TRACE(index);
        // Each call makes its own codec, buffers and frame and shares only input that nobody
        // writes, so a differing result points to state held in common by the codec instances.
        auto code = [&](std::vector<float>& decoded) {
            std::unique_ptr<AudioCodec> codec(AudioCodec::NewIndex(index));
            auto in = std::make_unique<AudioBuffer>();
            auto out = std::make_unique<AudioBuffer>();
            in->Put(signal.data(), static_cast<unsigned int>(signal.size()));
            tTransmissionData frame;
            std::memset(&frame, 0, sizeof frame);
            while (codec->Encode(in.get(), &frame))
                codec->Decode(&frame, out.get());
            decoded.resize(out->GetAvailable());
            out->Get(decoded.data(), static_cast<unsigned int>(decoded.size()), false);
        };
        std::vector<float> alone, first, second;
        code(alone);
        std::thread other([&] { code(second); });
        code(first);
        // The second result may be read only after its thread has ended.
        other.join();
        EXPECT_EQ(first, alone);
        EXPECT_EQ(second, alone);
    }
}
