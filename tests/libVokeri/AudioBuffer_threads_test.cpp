// One writer thread and one reader thread on a ring, as between the audio thread
// and the engine thread: every sample arrives once, in order.
#include "AudioBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

using namespace Vokeri;

TEST(AudioBufferThreads, ReaderSeesEverySampleInOrder)
{
    auto ring = std::make_unique<AudioBuffer>();
    constexpr int kBlocks = 4000;
    constexpr int kBlock = 512;
    std::thread writer([&] {
        std::vector<float> block(kBlock);
        for (int b = 0; b < kBlocks; ++b)
        {
            for (int i = 0; i < kBlock; ++i)
                block[i] = static_cast<float>((b * kBlock + i) % 1000003);
            while (!ring->Put(block.data(), kBlock))
                std::this_thread::yield();
        }
    });
    std::vector<float> block(300);
    long next = 0;
    bool inOrder = true;
    while (next < long{kBlocks} * kBlock)
    {
        const unsigned int want = static_cast<unsigned int>(std::min<long>(300, long{kBlocks} * kBlock - next));
        if (!ring->Get(block.data(), want, false))
        {
            std::this_thread::yield();
            continue;
        }
        for (unsigned int i = 0; i < want; ++i)
            inOrder = inOrder && block[i] == static_cast<float>((next + i) % 1000003);
        next += want;
    }
    writer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring->GetAvailable(), 0);
}
