// Everything the audio callback and the engine step do with blocks, rings, codecs,
// the resampler and the meter must run without touching the heap.
#include "AllocationCounter.h"
#include "AudioBuffer.h"
#include "AudioCodec.h"
#include "AudioLevel.h"
#include "AudioResampler.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace Vokeri;

TEST(AudioRealTime, TheCounterSeesAllocations)
{
    // Two allocations are expected: the vector object and the storage for its ten ints. Without
    // this check, a counter that saw nothing would let the zero counts below pass.
    AllocationCounter counter;
    auto p = std::make_unique<std::vector<int>>(10);
    EXPECT_EQ(counter.Count(), 2);
}

TEST(AudioRealTime, BlockRingCodecAndMeterWorkAllocatesNothing)
{
    // Set-up: the engine sizes everything once.
    const unsigned int codecIndices[] = {0, 1, 8, 9, 11};
    std::vector<std::unique_ptr<AudioCodec>> codecs;
    for (unsigned int index : codecIndices)
        codecs.emplace_back(AudioCodec::NewIndex(index));
    auto streamIn = std::make_unique<AudioBuffer>();
    auto streamOut = std::make_unique<AudioBufferTrigStream>();
    auto trail = std::make_unique<AudioBufferTrail>();
    AudioResampler down, up;
    down.Setup(44100, 8000);
    up.Setup(8000, 44100);
    AudioLevel meter;
    std::vector<float> device = TestSignals::SpeechLike(44100, 512);
    AudioData block, work, other;
    block.Reference(device.data(), 512);
    // Given far more room than a round needs, so that SetCount in the loop changes only the count
    // and never calls for a larger buffer.
    work.New(441000);
    other.New(512);
    float gain = 0.0f;
    tTransmissionData frame;
    std::memset(&frame, 0, sizeof frame);

    // Created after the set-up, whose allocations are allowed, so only the rounds below are
    // counted.
    AllocationCounter counter;
    for (int round = 0; round < 40; ++round)
    {
        block.ApplyVolume(1.0f);
        block.Clip(1.0f);
        trail->Put(block);
        // 512 frames at 44100 Hz are about 92.9 samples at 8000 Hz; 92 is the whole part.
        work.SetCount(92);
        down.Resample(block, work);
        meter.Measure(work);
        streamIn->Put(work);
        // All the codecs draw on one input ring, and each decodes only when its Encode gave a
        // frame. The 40 rounds put in 40 * 92 = 3680 samples.
        for (auto& codec : codecs)
            if (codec->Encode(streamIn.get(), &frame))
                codec->Decode(&frame, streamOut.get());
        work.SetCount(92);
        // Either outcome is real work for the callback: samples to fade in, or a gap that the
        // meter counts as silence.
        if (streamOut->Get(work, true))
            work.Smooth(gain, true);
        else
            meter.MeasureSilence(92);
        other.Silence();
        up.Resample(work, other);
        other.Mix(&block);
        trail->Get(other, false);
        streamOut->FlushLoaded();
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(streamOut->GetAbsWritten(), 0); // the codecs did run
}
