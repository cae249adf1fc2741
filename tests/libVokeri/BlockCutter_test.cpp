/*
 * Feeds a byte stream to a block cutter in pieces of varying size and checks that the same
 * fixed-length blocks come out however it was split. A helper repeats Take until each piece is
 * used up and copies out a block whenever Complete reports one. Reset sets the block length and
 * must come before the first Take.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlockCutter.h"

using Vokeri::BlockCutter;

namespace
{

// Feeds the stream in pieces of the given sizes (cycled) and collects the blocks.
std::vector<std::vector<uint8_t>> Cut(const std::vector<uint8_t>& stream, const std::vector<size_t>& pieces,
                                      int blockLength)
{
    BlockCutter cutter;
    cutter.Reset(blockLength);
    std::vector<std::vector<uint8_t>> blocks;
    size_t at = 0;
    for (size_t piece = 0; at < stream.size(); ++piece)
    {
        const size_t end = std::min(stream.size(), at + pieces[piece % pieces.size()]);
        // Take stops at the end of a block, so one piece may need several calls: a piece of 94
        // bytes with 47-byte blocks takes two.
        while (at < end)
        {
            at += cutter.Take(stream.data() + at, end - at);
            if (cutter.Complete())
                blocks.emplace_back(cutter.Block(), cutter.Block() + cutter.BlockLength());
        }
    }
    return blocks;
}

} // namespace

TEST(BlockCutterTest, DeliversWholeConsecutiveBlocksWhateverTheSegmentation)
{
    std::vector<uint8_t> stream(47 * 5 + 13); // five blocks and the start of a sixth
    // 31 is odd, so the values repeat only after 256 bytes; within these 248 every byte differs,
    // and a block shifted by even one byte is noticed.
    for (size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<uint8_t>(i * 31 + 1);
    struct Case
    {
        const char* name;
        std::vector<size_t> pieces;
    };
    const Case cases[] = {
        {"one byte at a time", {1}},
        {"20 then 27", {20, 27}},
        {"two blocks in one read", {94}},
        {"all at once", {1000}},
        {"blocks split across reads", {30, 50, 7, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto blocks = Cut(stream, c.pieces, 47);
        ASSERT_EQ(blocks.size(), 5u);
        for (size_t b = 0; b < blocks.size(); ++b)
            EXPECT_EQ(blocks[b], std::vector<uint8_t>(stream.begin() + 47 * b, stream.begin() + 47 * (b + 1)))
                << "block " << b;
    }
}

TEST(BlockCutterTest, ResetDropsAPartialBlock)
{
    BlockCutter cutter;
    cutter.Reset(4);
    const uint8_t first[] = {1, 2, 3};
    EXPECT_EQ(cutter.Take(first, 3), 3u);
    // Without this the 3 held bytes would need only the 5 to make a block.
    cutter.Reset(4);
    const uint8_t second[] = {5, 6, 7, 8, 9};
    // Only 4 of the 5 bytes are taken; the 9 is left for the caller to offer again.
    EXPECT_EQ(cutter.Take(second, 5), 4u);
    ASSERT_TRUE(cutter.Complete());
    EXPECT_EQ(std::vector<uint8_t>(cutter.Block(), cutter.Block() + 4), (std::vector<uint8_t>{5, 6, 7, 8}));
}
