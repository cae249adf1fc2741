/*
 * Compares the table-free, bit-at-a-time CRC written here with what Checksum computes, both as a
 * number and as text. Random input comes from fixed seeds, so a mismatch repeats on the next run.
 * For the check line, a body gets its check appended through Injected and is then altered, and
 * IsCorrectInjected must refuse each altered text.
 */
#include "Checksum.h"

#include <gtest/gtest.h>

#include <random>

using Vokeri::Checksum;
using Vokeri::Text;

namespace
{
// The CRC shifted bit by bit, as its definition reads.
uint32_t BitwiseCrc(const std::string& bytes)
{
    // Starts from zero with no final inversion, so an empty run gives 0 and leading zero bytes
    // leave it at 0.
    uint32_t crc = 0;
    for (unsigned char byte : bytes)
        for (int bit = 0; bit < 8; ++bit)
        {
            const bool low = ((crc ^ (byte >> bit)) & 1) != 0;
            crc = low ? (crc >> 1) ^ 0x9A6C9329u : crc >> 1;
        }
    return crc;
}

Text Injected(const char* body)
{
    Text text(body);
    Checksum::InjectChecksum(text);
    return text;
}
}

TEST(Checksum, MatchesTheBitwiseDefinition)
{
    std::mt19937 random(7);
    for (size_t length : {0u, 1u, 2u, 7u, 8u, 9u, 15u, 16u, 47u, 1000u})
    {
        std::string bytes(length, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        SCOPED_TRACE(length);
        EXPECT_EQ(Checksum::Crc(bytes.data(), bytes.size()), BitwiseCrc(bytes));
    }
    EXPECT_EQ(Checksum::Crc("", 0), 0u);
    EXPECT_NE(Checksum::Crc("\x01", 1), 0u);
}

TEST(Checksum, TextFormIsEightUpperCaseHexDigits)
{
    Text out("old");
    Checksum::CrcText(Text(), out);
    EXPECT_EQ(out, "00000000");

    Checksum::CrcText(Text("123456789"), out);
    char expected[9];
    std::snprintf(expected, sizeof expected, "%08X", BitwiseCrc("123456789"));
    EXPECT_EQ(out, expected);

    // The explicit length keeps the NUL and the b after it. A CRC that stopped at the NUL would
    // cover only the a.
    const std::string withNul("a\0b", 3);
    Checksum::CrcText(Text(withNul), out);
    std::snprintf(expected, sizeof expected, "%08X", BitwiseCrc(withNul));
    EXPECT_EQ(out, expected);
}

TEST(Checksum, CheckLineCatchesEveryChange)
{
    const Text good = Injected("line one\r\nline two\r\n");
    EXPECT_TRUE(Checksum::IsCorrectInjected(good));
    EXPECT_EQ(good.Right(9).Left(1), "\r");
    EXPECT_TRUE(Checksum::IsCorrectInjected(Injected("")));

    // The last nine characters are the CR and the eight digits, so stopping before them makes each
    // flip damage the body and leave the check as it was.
    for (long at = 0; at < good.Length() - 9; ++at)
    {
        Text changed(good);
        changed[static_cast<size_t>(at)] ^= 0x20;
        SCOPED_TRACE(at);
        EXPECT_FALSE(Checksum::IsCorrectInjected(changed));
    }
    // A check written in lower-case digits fails: find a body whose check has letters.
    for (char extra = 'a';; ++extra)
    {
        const Text body = Text("x").AddChar(extra);
        Text check;
        Checksum::CrcText(body, check);
        // A check made of decimal digits alone reads the same in lower case and would still be
        // correct, so such a body proves nothing.
        if (Text(check).Lowercase() == check)
            continue;
        Text lowered(body);
        lowered.AddChar('\r').Add(Text(check).Lowercase());
        EXPECT_FALSE(Checksum::IsCorrectInjected(lowered));
        break;
    }

    Text check;
    Checksum::CrcText(Text(), check);
    EXPECT_FALSE(Checksum::IsCorrectInjected(check)); // no CR at all
    EXPECT_FALSE(Checksum::IsCorrectInjected(Text()));
}

// Long runs take the fast path: every length around its block sizes, from every start
// within a word, must still give the definition's CRC.
TEST(Checksum, LongRunsMatchTheBitwiseDefinitionAtEveryOffset)
{
    std::mt19937 random(11);
    std::string pool(5000, '\0');
    for (char& byte : pool)
        byte = static_cast<char>(random());
    for (size_t offset = 0; offset < 16; ++offset)
        for (size_t length : {63u, 64u, 65u, 79u, 80u, 127u, 128u, 129u, 191u, 192u, 255u, 256u, 4099u})
        {
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", length " << length);
            const std::string bytes = pool.substr(offset, length);
            // Crc reads in place so that its start address moves with the offset. The copy in
            // bytes has its own alignment and serves the reference only.
            EXPECT_EQ(Checksum::Crc(pool.data() + offset, length), BitwiseCrc(bytes));
        }
}
