#include "CacheScanner.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using Vokeri::CacheTextWriter;
using Vokeri::Text;

// The writer writes into room made ahead and grows the text when the estimate falls
// short: whatever the estimate, the bytes must be those of plain appending.
TEST(CacheTextWriter, WritesTheSameBytesWhateverTheEstimate)
{
    const std::string entities(3000, '&');
    const std::string mixed = "a<b>c&d" + std::string(500, 'x') + "<";
    const std::string nul("x\0y", 3);
    for (size_t estimate : {size_t(0), size_t(1), size_t(16), size_t(100000)})
    {
        SCOPED_TRACE(estimate);
        Text file("head");
        CacheTextWriter writer(file, estimate);
        writer.Append("<a>", 3);
        writer.Number(INT_MIN);
        writer.Number(0);
        writer.Number(INT_MAX);
        writer.Number(-1);
        writer.Escaped(entities.data(), entities.size());
        writer.Escaped(mixed.data(), mixed.size());
        writer.Escaped(nul.data(), nul.size());
        writer.Escaped("", 0);
        writer.Append(std::string("</a>"));
        writer.Finish();

        std::string expected = "head<a>-2147483648"
                               "0"
                               "2147483647"
                               "-1";
        for (size_t i = 0; i < entities.size(); ++i)
            expected += "&amp;";
        expected += "a&lt;b&gt;c&amp;d" + std::string(500, 'x') + "&lt;" + nul + "</a>";
        EXPECT_EQ(file, expected);
    }
}

// Plain runs are passed a word at a time: a byte that needs an entity must be found at
// every place within a word and in the tail after the last whole word, and bytes next
// to the special ones (or with the high bit set) must pass unchanged.
TEST(CacheTextWriter, EscapesEverySpecialByteWhereverItLies)
{
    const struct
    {
        char special;
        const char* entity;
    } specials[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}};
    for (const auto& s : specials)
        for (size_t length = 1; length <= 20; ++length)
            for (size_t place = 0; place < length; ++place)
            {
                std::string text(length, 'x');
                text[place] = s.special;
                Text file;
                CacheTextWriter writer(file, 0);
                writer.Escaped(text.data(), text.size());
                writer.Finish();
                EXPECT_EQ(file, std::string(place, 'x') + s.entity + std::string(length - place - 1, 'x'))
                    << s.special << " at " << place << " of " << length;
            }
    const std::string plain = "%'=;?\xa6\xbc\xbe\x27\x3d\x3f\x25";
    Text file;
    CacheTextWriter writer(file, 0);
    writer.Escaped(plain.data(), plain.size());
    writer.Finish();
    EXPECT_EQ(file, plain);
}
