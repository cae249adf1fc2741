/*
 * Checks the text class through its return values, mostly with tables of inputs and expected
 * results run in one loop, where SCOPED_TRACE puts the failing row into the message. The editing
 * calls hand back the text they changed, so a test can build, change and compare in one
 * expression. The groups go from splitting into items and lines, through comparing, searching and
 * editing, to numbers, buffers and escaping. Much of the table data concerns the edges: negative
 * positions, null pointers, bytes above 0x7F and NUL bytes inside a text. Tests share no state
 * except the helper that builds texts with inner NULs.
 */
#include "Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using Vokeri::Text;

namespace
{
// Builds a text from a pointer and an explicit length, because a plain C string would end at its
// first NUL. The length must count inner NULs but not the literal's own terminator: "a,b\0,c" is
// 6.
Text Bytes(char const* s, size_t n)
{
    Text t;
    t.SetRaw(static_cast<long>(n), s);
    return t;
}
}

// Start counts every separator, but a run of separators is one boundary while the count is used
// up. So "a,,b" has an empty item at 1 and "b" at 2, yet two items from 0 of "a,,b,c" give "a,,b".
// A count of -1 takes the rest; a negative start, a zero count or a start past the end gives an
// empty text.
TEST(TextItems, SplitsAsTheFormatsNeed)
{
    struct Case
    {
        char const* text;
        long start;
        long count;
        char const* expected;
    } cases[] = {
        {"a,b,", 2, 1, ""},       {"a,b", 5, 1, ""},    {"a,,b", 1, 1, ""},      {"a,,b", 2, 1, "b"},
        {"a,,b,c", 0, 2, "a,,b"}, {"a,b,", 1, 2, "b,"}, {"a,b,c", 1, -1, "b,c"}, {"a,b,c", -1, 1, ""},
        {"a,b,c", 0, 0, ""},      {"abc", 0, 1, "abc"}, {"", 0, 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " start " + std::to_string(c.start));
        EXPECT_EQ(Text(c.text).Items(c.start, c.count, ','), c.expected);
    }
}

// The count is the separators plus one, so ",," has 3 items, but an empty text has 0. In the row
// with an inner NUL the second comma lies behind the NUL, which leaves 2.
TEST(TextItems, CountsUpToTheFirstNul)
{
    struct Case
    {
        Text text;
        long count;
    } cases[] = {
        {"", 0}, {"abc", 1}, {"a,b,", 3}, {",,", 3}, {Bytes("a,b\0,c", 6), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text.ItemsCount(','), c.count);
    }
    EXPECT_EQ(Text("x,y,z").LastItem(','), "z");
}

// Words follow the same rule as items: position 1 falls between the two blanks and is empty, and
// both blanks count towards WordsCount, while the span of two words runs across them to "b".
TEST(TextItems, WordsTreatARunOfBlanksAsOneBoundary)
{
    const Text text("a  b");
    EXPECT_EQ(text.Words(0, 2), "a  b");
    EXPECT_EQ(text.Word(1), "");
    EXPECT_EQ(text.WordsCount(), 3);
}

// A line end closes a line and does not open another, so "a\n" is 1 line and "a\nb" is 2. CR LF is
// a single line end, and a CR alone is one too.
TEST(TextLines, CountsAndSplitsEveryLineEnd)
{
    struct Case
    {
        char const* text;
        long count;
    } cases[] = {
        {"", 0}, {"a\n", 1}, {"a\nb", 2}, {"\n", 1}, {"a\r\n", 1}, {"a\r\n\r\n", 2}, {"a\r\n\r\nb", 3}, {"a\rb", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.text).LinesCount(), c.count);
    }
}

// The end of the last line taken is left off, and those between lines are kept as they were.
// Asking for two lines of "a\n" reaches past its line end and so returns "a\n", while asking for
// one returns "a".
TEST(TextLines, TakesLinesWithTheirInnerLineEnds)
{
    struct Case
    {
        char const* text;
        long start;
        long count;
        char const* expected;
    } cases[] = {
        {"a\r\nb\r\nc", 0, 2, "a\r\nb"}, {"a\n", 0, 2, "a\n"},  {"a\n", 0, 1, "a"},
        {"a\nb\nc", 1, -1, "b\nc"},      {"a\nb\nc", 3, 1, ""}, {"a\r\n\r\nb", 1, 1, ""},
        {"a\r\n\r\nb", 2, 1, "b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.text).Lines(c.start, c.count), c.expected);
    }
    EXPECT_EQ(Text("a\rb").Line(1), "b");
    EXPECT_EQ(Text("a\n").Line(1), "");
    EXPECT_EQ(Text("a\n").Line(2), "");
}

TEST(TextCompare, SimilarFoldsAsciiLettersOnly)
{
    EXPECT_TRUE(Text("abc").Similar("ABC"));
    EXPECT_FALSE(Text("abc").Similar("abcd"));
    // A null pointer compares as similar here, whereas StartWith answers false for null.
    // GetLineItemSimilar shows the same leniency below.
    EXPECT_TRUE(Text("abc").Similar(static_cast<char const*>(nullptr)));
    // These two bytes differ by 0x20, just as an ASCII letter pair does, so folding by that bit
    // alone would wrongly make them equal.
    EXPECT_FALSE(Text("\xE9").Similar("\xC9"));
    EXPECT_TRUE(Text("Hello World").SimilarContains("o w"));
    EXPECT_FALSE(Text("Hello").Contains("hell"));
    // An empty text contains nothing, not even the empty string, though a text with one character
    // does contain it.
    EXPECT_FALSE(Text("").Contains(""));
    EXPECT_TRUE(Text("x").Contains(""));
}

// True means the text sorts after the other; equal texts give false. The direction of folding
// matters for the characters between the two alphabets: "_" is 0x5F, above "Z" (0x5A) but below
// "z" (0x7A), so it sorts after "z" only because letters are folded up. The 0x80 rows show bytes
// compared as signed values: 0x80 is -128 and sorts before the end of an empty text.
TEST(TextCompare, SimilarCompareSortsWithLettersFoldedUp)
{
    struct Case
    {
        char const* text;
        char const* other;
        bool after;
    } cases[] = {
        {"b", "A", true},     {"ab", "AB", false}, {"_", "z", true},   {"abc", "ab", true},
        {"ab", "abc", false}, {"\x80", "", false}, {"", "\x80", true}, {"a", "b", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " vs " + c.other);
        EXPECT_EQ(Text(c.text).SimilarCompare(c.other), c.after);
    }
    EXPECT_FALSE(Text("a").SimilarCompare(static_cast<char const*>(nullptr)));
}

// Comparing two texts passes equal runs of eight bytes at once: it must give what
// comparing byte by byte gives, wherever in a run two texts differ or end.
TEST(TextCompare, SimilarCompareOfTextsAgreesWithTheByteLoop)
{
    // The lengths sit around 8 and 16 so that differences and ends fall on both sides of a run's
    // edge. The pair "abc\0efghX" and "abc\0efghY" shares its first eight bytes, NUL included: a
    // comparison that skipped that run without looking for the NUL would go on to X and Y and
    // order two texts that count as equal.
    const std::string texts[] = {
        "",
        "abcdefgh",
        "abcdefghi",
        "ABCDEFGHi",
        "abcdefgH",
        "abcdefghabcdefgh",
        "abcdefghabcdefgz",
        "abcdefghabcdefghZ",
        "abcdefghabcdefgh\x80",
        "Person number 1234",
        "Person number 12345",
        "person NUMBER 1234",
        std::string("abc\0zzzzzzzzzz", 14),
        std::string("abc\0AAAAAAAAAA", 14),
        std::string("abcdefgh\0zz", 11),
        std::string("abc\0efghX", 9),
        std::string("abc\0efghY", 9),
        "abcdefgh\xe9",
        "abcdefgh_",
    };
    for (const std::string& a : texts)
        for (const std::string& b : texts)
        {
            SCOPED_TRACE(a + " vs " + b);
            // The C-string overload gives the reference answer. All 19 texts are paired with each
            // other in both orders and with themselves, 361 pairs in all.
            EXPECT_EQ(Text(a).SimilarCompare(Text(b)), Text(a).SimilarCompare(b.c_str()));
        }
}

TEST(TextCompare, AsciiOrderAndStartWith)
{
    // The sign is the reverse of strcmp: 1 when this text comes before the argument, -1 when it
    // comes after.
    EXPECT_EQ(Text("a").AsciiOrder("b"), 1);
    EXPECT_EQ(Text("b").AsciiOrder("a"), -1);
    EXPECT_EQ(Text("a").AsciiOrder("a"), 0);
    EXPECT_EQ(Text("\xE9").AsciiOrder("a"), -1); // unsigned bytes

    EXPECT_TRUE(Text("abc").StartWith("ab"));
    EXPECT_TRUE(Text("abc").StartWith(""));
    EXPECT_TRUE(Text("").StartWith(""));
    EXPECT_FALSE(Text("").StartWith("a"));
    EXPECT_FALSE(Text("abc").StartWith(static_cast<char const*>(nullptr)));
    EXPECT_FALSE(Text("ab").StartWith("abc"));
}

// The text is the item sought and the argument is the list. Whole items are compared without
// regard to case, so "bobby" does not match "BOB".
TEST(TextSearch, FindSimilarItemFindsTheLastMatch)
{
    long index = -1;
    EXPECT_TRUE(Text("BOB").FindSimilarItem("ann,bob,Bob", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(Text("BOB").FindSimilarItem("ann,bobby", index));
    // A miss sets the index to 0, which is also the position of a first item, so callers must go
    // by the returned bool.
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(Text("x").FindSimilarItem(static_cast<char const*>(nullptr), index));
}

// Column 1 is the second item of a line. Here the first matching line wins, "2,Bob,y" and not
// "3,bob,z", the opposite of FindSimilarItem. The line comes back without its line end, and a null
// name matches the first line.
TEST(TextSearch, GetLineItemSimilarReturnsTheWholeLine)
{
    const Text table("1,ann,x\r\n2,Bob,y\r\n3,bob,z");
    EXPECT_EQ(table.GetLineItemSimilar("BOB", 1, ','), "2,Bob,y");
    EXPECT_EQ(table.GetLineItemSimilar("carl", 1, ','), "");
    EXPECT_EQ(table.GetLineItemSimilar(static_cast<char const*>(nullptr), 1, ','), "1,ann,x");
}

// A separator between brackets does not split, so "a,b" in quotes is item 0 and "c" is item 1.
// When an item has a bracketed part only that part is returned: x"y"z gives "y". A bracket left
// open runs to the end of the text, and an index that is negative or too large gives an empty
// text.
TEST(TextSearch, GetBracketedItemKeepsSeparatorsInsideBrackets)
{
    struct Case
    {
        char const* text;
        long index;
        char const* expected;
    } cases[] = {
        {"\"a,b\",c", 0, "a,b"}, {"\"a,b\",c", 1, "c"}, {"\"a,b\",c", 2, ""},
        {"x\"y\"z,w", 0, "y"},   {"x\"y\"z,w", 1, "w"}, {",b", 0, ""},
        {",b", 1, "b"},          {"\"open", 0, "open"}, {"a,b", -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.index));
        EXPECT_EQ(Text(c.text).GetBracketedItem(c.index, ',', '"'), c.expected);
    }
}

// A length of -1 means everything from the start position on, and lengths beyond the end are cut.
// A start equal to the length, 5 here, gives an empty text.
TEST(TextParts, LeftRightMiddleStayInsideTheText)
{
    const Text t("abcde");
    EXPECT_EQ(t.Left(-1), "abcde");
    EXPECT_EQ(t.Left(2), "ab");
    EXPECT_EQ(t.Left(9), "abcde");
    EXPECT_EQ(t.Right(2), "de");
    EXPECT_EQ(t.Right(9), "abcde");
    EXPECT_EQ(t.Middle(3, 10), "de");
    EXPECT_EQ(t.Middle(5, 1), "");
    EXPECT_EQ(t.Middle(1, -1), "bcde");
    EXPECT_EQ(t.LastChar(), 'e');
    EXPECT_EQ(Text().LastChar(), 0);
}

// The rows with empty texts, negative counts and a NUL check that such arguments leave the text as
// it was.
TEST(TextEdit, InPlaceChanges)
{
    // Only the first letter of the whole text is raised; the later word is lowered with the rest.
    EXPECT_EQ(Text("hELLO wORLD").Title(), "Hello world");
    EXPECT_EQ(Text("").Title(), "");
    EXPECT_EQ(Text("a-b-c").StripChars('-'), "abc");
    EXPECT_EQ(Text("a-b").Substitute('-', '+'), "a+b");
    // The argument lists the characters to keep, so an empty list removes everything.
    EXPECT_EQ(Text("a1b2c3").Filter("123"), "123");
    EXPECT_EQ(Text("abc").Filter(""), "");
    EXPECT_EQ(Text("ac").Insert('b', 1), "abc");
    EXPECT_EQ(Text("ac").Insert('\0', 1), "ac");
    EXPECT_EQ(Text("ad").Insert(Text("bc"), 1), "abcd");
    EXPECT_EQ(Text("abc").Truncate(-1), "abc");
    EXPECT_EQ(Text("abc").Truncate(1), "a");
    EXPECT_EQ(Text("").StripLast(), "");
    // FillChar replaces the content with the repeated character, whereas AddRepeat appends to it.
    EXPECT_EQ(Text("x").FillChar('-', 3), "---");
    EXPECT_EQ(Text("x").AddRepeat('-', -2), "x");
    EXPECT_EQ(Text("Mixed 1\xC9").Uppercase(), "MIXED 1\xC9");
}

// The first character is the top byte: "ab" is 0x61 and 0x62, and the two places it does not fill
// are zero, giving 0x61620000. Characters after the fourth are ignored.
TEST(TextSignature, FourBytesMostSignificantFirst)
{
    Text t;
    t.SetAsSignature(0x61620000, true);
    EXPECT_EQ(t, Bytes("ab\0\0", 4));
    EXPECT_EQ(Text("abcdef").GetAsSignature(true), 0x61626364ul);
    EXPECT_EQ(Text("ab").ToSignature(), 0x61620000ul);
    // Reading stops at the NUL, so the "c" behind it does not show up in the value.
    EXPECT_EQ(Bytes("a\0c", 3).ToSignature(), 0x61000000ul);
    EXPECT_EQ(Text().ToSignature(), 0ul);
    // All four bytes have the high bit set; widening one as a signed char would spread ones over
    // the bytes above it and break the round trip.
    EXPECT_EQ(Text().FromSignature(0xC1E2F3A4).ToSignature(), 0xC1E2F3A4ul);
}

// The result is the number of complete bytes written, limited by the size given. Either letter
// case is read, and BinaryToHex writes capitals.
TEST(TextHex, RoundTripsAndStopsAtAnOddDigit)
{
    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_EQ(Text("0aFf").HexToBinary(out, sizeof out), 2);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0xFF);
    EXPECT_EQ(Text().BinaryToHex(out, 2), "0AFF");

    unsigned char odd[2] = {0, 0};
    EXPECT_EQ(Text("123").HexToBinary(odd, sizeof odd), 1);
    EXPECT_EQ(odd[1], 0x30); // high nibble written, byte not counted

    unsigned char small[1] = {0};
    EXPECT_EQ(Text("AABBCC").HexToBinary(small, sizeof small), 1);
    // Characters that are not hex digits count as zero, so "zz" overwrites the earlier 0xAA with 0
    // and still reports one byte. The result therefore does not reveal bad input.
    EXPECT_EQ(Text("zz").HexToBinary(small, sizeof small), 1);
    EXPECT_EQ(small[0], 0);
}

TEST(TextNumbers, ConversionsAndFormats)
{
    EXPECT_EQ(Text().Set(static_cast<short>(-7)), "-7");
    EXPECT_EQ(Text().Set(123456789L), "123456789");
    EXPECT_EQ(Text().Set(1.5f), "1.500000");
    EXPECT_EQ(Text("n=").AddFloat(0.4f, "%1.4f"), "n=0.4000");
    EXPECT_EQ(Text().AddFmtLong("[%05ld]", 42L), "[00042]");
    EXPECT_EQ(Text().AddFmt("<%s>", Text("v")), "<v>");
    // With a null argument nothing is appended, not even the fixed parts of the format.
    EXPECT_EQ(Text("x").AddFmt("<%s>", static_cast<char const*>(nullptr)), "x");
    EXPECT_EQ(Text("  42abc").ToLong(), 42);
    // The value is cut to the width of a short: with 16 bits, 70000 - 65536 = 4464.
    EXPECT_EQ(Text("70000").ToShort(), static_cast<short>(70000));
    EXPECT_FLOAT_EQ(Text(" 0.25").ToFloat(), 0.25f);
    // Text without digits gives 0, the same as a real zero.
    EXPECT_EQ(Text("none").ToLong(), 0);
}

// The result is 1000 characters plus the two brackets, and the padded number fills 300, so a fixed
// buffer of a few hundred bytes would not hold them.
TEST(TextNumbers, LongFormattedResultsGrowInsteadOfOverflowing)
{
    const std::string big(1000, 'x');
    Text t("<");
    t.AddFmt("%s>", big.c_str());
    EXPECT_EQ(t, "<" + big + ">");
    EXPECT_EQ(Text().SetStdFormat("%300d", 1).size(), 300u);
    EXPECT_EQ(Text().AddFmtFloat("%40.2f", 1.0f).size(), 40u);
}

TEST(TextNumbers, ToStringNeverWritesPastTheBuffer)
{
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // The size includes the terminating NUL, so 4 leaves room for three characters. The result
    // counts those characters without the NUL.
    EXPECT_EQ(Text("abcdefghij").ToString(buffer, 4), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], '#');
    EXPECT_EQ(Text("ab").ToString(buffer, 8), 2);
    EXPECT_STREQ(buffer, "ab");

    char wide[256];
    // A size of 0 stands for a buffer of 256 bytes: 255 characters and the NUL. Whoever passes 0
    // must provide that much room.
    EXPECT_EQ(Text(std::string(400, 'y')).ToString(wide, 0), 255);
    EXPECT_EQ(std::strlen(wide), 255u);
}

// The casts choose the overload. A null text pointer or null raw bytes leave the content alone,
// but a null C string empties it.
TEST(TextAssign, NullPointersAndRawBytes)
{
    Text t("keep");
    t.Set(static_cast<Text const*>(nullptr));
    EXPECT_EQ(t, "keep");
    t.SetRaw(3, nullptr);
    EXPECT_EQ(t, "keep");
    t.Set(static_cast<char const*>(nullptr));
    EXPECT_EQ(t, "");
    t.SetRaw(3, "a\0b");
    EXPECT_EQ(t.Length(), 3);
    EXPECT_TRUE(t.IsEqual(Bytes("a\0b", 3)));
    EXPECT_FALSE(t.IsEqual(Text("a")));
    EXPECT_TRUE(t.IsEqual("a")); // the C-string form stops at the NUL
    EXPECT_EQ(Text("a").Comma().AddCRLF().AddChar('b'), "a,\r\nb");
}

// Markup characters first become entities, whose ampersand is then percent-encoded: "<" turns into
// "%26lt;", with the semicolon left as it is. The output replaces what the target held, and the
// source is read up to its first NUL.
TEST(TextEscaping, ToHtmlSafeFormEncodesEveryByteButLettersAndDigits)
{
    struct Case
    {
        Text text;
        char const* expected;
    } cases[] = {
        {"a b<c", "a%20b%26lt;c"},     {"\xE9", "%E9"},          {"\"", "%26quot;"},
        {"x>y&z", "x%26gt;y%26amp;z"}, {"Az09+%", "Az09%2B%25"}, {Bytes("a\0b", 3), "a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Text out("old");
        c.text.ToHtmlSafe(out);
        EXPECT_EQ(out, c.expected);
    }
}

// Decoding is a single pass, so "&amp;lt;" becomes "&lt;" and is not decoded again. Names must
// match in lower case; unknown names, numeric references and entities without a semicolon stay as
// written. Both "&quot;" and "&aquot;" give a double quote.
TEST(TextEscaping, FromHtmlSafeDecodesOnlyItsNamedEntities)
{
    struct Case
    {
        char const* source;
        char const* expected;
    } cases[] = {
        {"a&lt;b&gt;", "a<b>"},
        {"&apos;", "'"},
        {"&aquot;&quot;", "\"\""},
        {"&amp;lt;", "&lt;"},
        {"&nbsp;", "&nbsp;"},
        {"x&y", "x&y"},
        {"&abcdefghij;", "&abcdefghij;"},
        {"&;", "&;"},
        {"&#60;", "&#60;"},
        {"&LT;", "&LT;"},
        {"tail&", "tail&"},
        {"&amp", "&amp"},
        {"&lt;&gt;", "<>"},
        {"&lt;x&amp;&gt;&;&amp;", "<x&>&;&"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        Text out("old");
        EXPECT_EQ(out.FromHtmlSafe(Text(c.source)), c.expected);
        // Decoded in place, as the cache readers do.
        Text self(c.source);
        // Source and target are one object, so the target must not be cleared before the source
        // has been read.
        EXPECT_EQ(self.FromHtmlSafe(self), c.expected);
    }
    // The source ends at its first NUL, in place too.
    Text withNul(std::string("&lt;a\0&gt;", 10));
    EXPECT_EQ(withNul.FromHtmlSafe(withNul), "<a");
    EXPECT_EQ(Text().FromHtmlSafe(Text(std::string("b\0&lt;", 6))), "b");
}

TEST(TextXmlWriters, WriteElementsAndEscapeMarkupInValues)
{
    Text t;
    // The last argument adds the CR LF after the element.
    t.AddXMLChunkInt("n", -5, true);
    EXPECT_EQ(t, "<n>-5</n>\r\n");
    EXPECT_EQ(Text().AddXMLChunkInt("n", 0, false), "<n>0</n>");
    // INT_MIN has no positive counterpart in an int, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(Text().AddXMLChunkInt("n", INT_MIN, false), "<n>-2147483648</n>");
    EXPECT_EQ(Text().AddXMLChunkInt("number", INT_MAX, false), "<number>2147483647</number>");

    struct Case
    {
        char const* value;
        char const* expected;
    } cases[] = {
        {"plain value", "<v>plain value</v>"},
        {"", "<v></v>"},
        {"a<b", "<v>a&lt;b</v>"},
        {"</v><x>", "<v>&lt;/v&gt;&lt;x&gt;</v>"},
        {"R&D \"q\" 'a'", "<v>R&amp;D \"q\" 'a'</v>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Text().AddXMLChunk("v", c.value, false), c.expected);
        EXPECT_EQ(Text().AddXMLChunk("v", Text(c.value), false), c.expected);
        EXPECT_EQ(Text().AddXMLChunk("v", std::string(c.value), false), c.expected);
        Text decoded;
        // Cuts the value out of the element: 3 characters for "<v>" and 4 for "</v>" make the 7.
        // For "<v>a&lt;b</v>", 13 - 7 leaves the 6 characters "a&lt;b", which must decode to the
        // value put in.
        decoded.FromHtmlSafe(Text(c.expected).Middle(3, static_cast<long>(std::strlen(c.expected)) - 7));
        EXPECT_EQ(decoded, c.value);
    }
    // The Text overload writes all three bytes, NUL included, so the element is 3 + 3 + 4 = 10
    // bytes long. The std::string overload in the next check stops at the NUL.
    EXPECT_EQ(Text().AddXMLChunk("v", Bytes("a\0b", 3), false), Bytes("<v>a\0b</v>", 10));
    EXPECT_EQ(Text().AddXMLChunk("v", std::string("a\0b", 3), false), "<v>a</v>");
    EXPECT_EQ(Text().AddXMLChunkFloat("f", "%1.4f", 0.4f, true), "<f>0.4000</f>\r\n");
    EXPECT_EQ(Text().AddXMLChunkHTMLSafe("m", Text("a <b>"), false), "<m>a%20%26lt;b%26gt;</m>");
}
