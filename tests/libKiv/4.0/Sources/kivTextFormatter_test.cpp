/*
 * Pins down the text formatter by comparing complete results of short format strings. Formatted
 * wraps a variadic call in the argument reader that kivTextFormatter::Append draws from, and the
 * tests feed it from tables of int and long cases or call it directly for pointers, strings, star
 * widths and doubles. The last test goes through kivText_format_format instead, which fills a
 * fixed character area.
 */
#include "kivText.h"
#include "kivTextFormatter.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
struct OneArgumentCase
{
    const char* format;
    int value;
    const char* expected;
};

// Several rows differ from printf. Space padding goes between sign and digits, so -42 in width 6
// gives "-   42", and %i prints unsigned. %k writes the four bytes from the high end with "_" for
// a zero byte, so 0x41420043 gives "AB_C". A format that ends inside a conversion prints nothing
// for it.
const OneArgumentCase kIntegerCases[] = {
    {"%d", 42, "42"},
    {"%5d", 42, "   42"},
    {"%-5d|", 42, "42   |"},
    {"%05d", 42, "00042"},
    {"%6d", -42, "-   42"},
    {"%06d", -42, "-00042"},
    {"%-6d|", -42, "-42   |"},
    {"%d", INT_MIN, "-2147483648"},
    {"%d", 0, "0"},
    {"%x", 255, "ff"},
    {"%X", 255, "FF"},
    {"%4X", 255, "  FF"},
    {"%o", 8, "10"},
    {"%u", -1, "4294967295"},
    {"%i", -1, "4294967295"},
    {"%c", 'A', "A"},
    {"%5c", 'A', "A"},
    {"a%cb", 0, "ab"},
    {"%k", 0x41420043, "AB_C"},
    {"%I", static_cast<int>(0xC0A80001u), "192.168.0.1"},
    {"%.2d", 5, "52d"}, // no precision: "." is a conversion of its own
    {"100%%", 0, "100%"},
    {"stop%", 1, "stop"},
    {"stop%-05l", 1, "stop"},
};

struct LongArgumentCase
{
    const char* format;
    long value;
    const char* expected;
};

// The values do not fit in 32 bits, so the rows need a 64-bit long.
const LongArgumentCase kLongCases[] = {
    {"%ld", -5000000000L, "-5000000000"},
    {"%Ld", -5000000000L, "-5000000000"},
    {"%lu", -1L, "18446744073709551615"},
    {"%lx", 0x123456789L, "123456789"},
};

// The ellipsis checks no types, so each argument must already have the type its conversion reads.
std::string Formatted(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    kivVaArguments arguments(args);
    kivTextFormatter::Append(out, format, arguments);
    va_end(args);
    return out;
}
}

TEST(kivTextFormatter, IntegerConversionsWidthsAndPadding)
{
    for (const OneArgumentCase& c : kIntegerCases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Formatted(c.format, c.value), c.expected);
    }
}

TEST(kivTextFormatter, LengthLetterReadsALong)
{
    for (const LongArgumentCase& c : kLongCases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Formatted(c.format, c.value), c.expected);
    }
    // The long is consumed whole: the next argument is read correctly.
    EXPECT_EQ(Formatted("%lk %d", kivCode("Appl"), 9), "Appl 9");
}

TEST(kivTextFormatter, PointersAreZeroFilledToEightDigitsAtLeast)
{
    EXPECT_EQ(Formatted("%p", reinterpret_cast<void*>(26)), "0000001A");
    EXPECT_EQ(Formatted("%4p", reinterpret_cast<void*>(26)), "0000001A");
    EXPECT_EQ(Formatted("%10p|%-10p|", reinterpret_cast<void*>(26), reinterpret_cast<void*>(26)),
              "  0000001A|0000001A  |");
    EXPECT_EQ(Formatted("%p", reinterpret_cast<void*>(0x123456789AULL)), "123456789A");
}

TEST(kivTextFormatter, StringsAndTextsPadWithSpacesOnly)
{
    kivText abc("abc");
    EXPECT_EQ(Formatted("%5t", &abc), "  abc");
    EXPECT_EQ(Formatted("%-5t|", &abc), "abc  |");
    EXPECT_EQ(Formatted("%05s", "ab"), "   ab");
    EXPECT_EQ(Formatted("%2s", "long"), "long");
    EXPECT_EQ(Formatted("%s and %t", static_cast<const char*>(nullptr), static_cast<const kivText*>(nullptr)),
              "(null) and (null)");
}

TEST(kivTextFormatter, StarWidthComesFromTheArguments)
{
    EXPECT_EQ(Formatted("%*d", 4, 7), "   7");
    EXPECT_EQ(Formatted("%-*d|", 3, 7), "7  |");
    // A negative star width is dropped, where printf would left-justify in 4 columns.
    EXPECT_EQ(Formatted("%*d", -4, 7), "7");
}

TEST(kivTextFormatter, FloatReadsADoubleAndSaysItIsUnsupported)
{
    // The double is consumed whole, so the argument after it is read correctly.
    EXPECT_EQ(Formatted("%f %d", 0.0, 5), "0kivtext_float_unsupported 5");
    EXPECT_EQ(Formatted("%f", 1.0), "0kivtext_float_unsupported"); // low word of 0x3FF0000000000000
}

TEST(kivTextFormatter, HugeWidthsAreBounded)
{
    std::string out = Formatted("%999999999999999999999d", 1);
    EXPECT_EQ(out.size(), static_cast<size_t>(kivTextFormatter::kMaxWidth));
    EXPECT_EQ(Formatted("%*s", INT_MAX, "x").size(), static_cast<size_t>(kivTextFormatter::kMaxWidth));
}

TEST(kivTextFormatter, FixedAreaHoldsAtMost255CharactersAndItsZero)
{
    // The area is longer than the 256 bytes the formatter may use, so an overrun would land on a
    // 'Z'. Here 'x' and 254 spaces fill indexes 0 to 254 and the zero sits at 255.
    char area[300];
    std::memset(area, 'Z', sizeof area);
    kivText_format_format(area, "%-300s", "x");
    EXPECT_EQ(std::strlen(area), 255u);
    EXPECT_EQ(area[0], 'x');
    EXPECT_EQ(area[256], 'Z'); // nothing written past the 256-byte area
    kivText_format_format(area, "%d-%s", 12, "ab");
    EXPECT_STREQ(area, "12-ab");
}
