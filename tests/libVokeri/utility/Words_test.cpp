/*
 * Checks helpers that compare, copy and search bytes a word of eight at a time. The tests try
 * lengths from zero to several words and put the byte that matters at each position in turn, so
 * that whole words, the overlap and the tail are all reached. Expected results come from plain
 * std::string operations, and failure messages name the place and the length.
 */
#include "Words.h"

#include <gtest/gtest.h>

#include <string>

using Vokeri::CopyBytes;
using Vokeri::FindAnyOf;
using Vokeri::FindByte;
using Vokeri::HasByte;
using Vokeri::LoadWord;
using Vokeri::SameBytes;

// The word-wise helpers against the byte at every place of texts shorter than, as long
// as, and longer than one or a few words, where off-by-one faults in the overlapping
// last word or the tail hide.
TEST(Words, SameBytesSeesADifferenceAtEveryPlace)
{
    // Up to 40 bytes covers zero to five whole words with every possible remainder. Length 0 must
    // count as equal.
    for (size_t length = 0; length <= 40; ++length)
    {
        const std::string a(length, 'a');
        // The second string is a separate copy, so the bytes themselves have to be compared and
        // not the pointers.
        EXPECT_TRUE(SameBytes(a.data(), std::string(a).data(), length)) << length;
        for (size_t place = 0; place < length; ++place)
        {
            std::string b = a;
            b[place] = 'b';
            EXPECT_FALSE(SameBytes(a.data(), b.data(), length)) << place << " of " << length;
        }
    }
}

TEST(Words, CopyBytesCopiesExactlyTheLengthGiven)
{
    std::string from;
    for (int i = 0; i < 80; ++i)
        from.push_back(static_cast<char>('0' + i % 75));
    for (size_t length = 0; length <= from.size(); ++length)
    {
        // The target is 8 bytes longer than the source and filled with '#', so even a whole word
        // written past the end would be seen.
        std::string to(from.size() + 8, '#');
        CopyBytes(&to[0], from.data(), length);
        EXPECT_EQ(to, from.substr(0, length) + std::string(from.size() + 8 - length, '#')) << length;
    }
}

TEST(Words, FindingFindsTheFirstAtEveryPlace)
{
    for (size_t length = 0; length <= 40; ++length)
    {
        const std::string plain(length, 'x');
        // When nothing is found the result is the end pointer, not null.
        EXPECT_EQ(FindByte(plain.data(), plain.data() + length, '<'), plain.data() + length) << length;
        for (size_t place = 0; place < length; ++place)
        {
            std::string text = plain;
            text[place] = '<';
            // A second match three places on, often in the same word, makes sure the first one is
            // reported: with place 2 and length 10, positions 2 and 5 both match and 2 must be
            // returned.
            if (place + 3 < length)
                text[place + 3] = '<';
            EXPECT_EQ(FindByte(text.data(), text.data() + length, '<'), text.data() + place)
                << place << " of " << length;
            for (char sought : {'\r', '&', '\0'})
            {
                text[place] = sought;
                // The '<' three places further on is still there but is not among the bytes
                // sought, so it must not be reported.
                EXPECT_EQ(FindAnyOf(text.data(), text.data() + length, '\r', '&', '\0'), text.data() + place)
                    << int(sought) << " at " << place << " of " << length;
            }
        }
    }
}

TEST(Words, HasByteHasNoFalseAnswers)
{
    // Bytes one off the one sought, with the high bit set, and zero, at each place.
    for (unsigned char sought : {0x00, 0x26, 0x3c, 0x80, 0xff})
        for (unsigned char other : {0x01, 0x25, 0x27, 0x3b, 0x3d, 0xa6, 0xbc, 0x7f, 0xfe})
        {
            if (other == sought)
                continue;
            std::string word(8, static_cast<char>(other));
            EXPECT_FALSE(HasByte(LoadWord(word.data()), sought)) << int(sought) << " in " << int(other);
            for (size_t place = 0; place < 8; ++place)
            {
                std::string with = word;
                with[place] = static_cast<char>(sought);
                EXPECT_TRUE(HasByte(LoadWord(with.data()), sought)) << int(sought) << " at " << place;
            }
        }
}
