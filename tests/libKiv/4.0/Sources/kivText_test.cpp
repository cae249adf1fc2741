/*
 * Checks the text class through its public calls: cutting out items, lines and pieces, comparing,
 * searching, editing in place, and converting to and from numbers, signatures, Pascal strings and
 * hex. Tables drive the splitting, counting and comparing tests, while the others call methods one
 * after another on small texts. Results mostly pass through Bytes, so that length and content are
 * checked together. Many cases sit at the edges: null pointers, empty texts, positions out of
 * range and buffers that are too small.
 */
#include "kivText.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Builds the string from Length() rather than up to the first zero, so bytes after an embedded
// zero are compared too.
std::string Bytes(const kivText& t)
{
    return std::string(t.c_text(), static_cast<size_t>(t.Length()));
}

struct ItemsCase
{
    const char* text;
    long first;
    long count;
    char separator;
    const char* expected;
};

// Positions count from 0. Looking for the first item, every separator counts, so item 1 of "a,,b"
// is empty and item 2 is "b". Inside the range a run of separators counts once: two items from 0
// in "a,,b,c" give "a,,b". Separators around the range are dropped, a count that is too large
// stops at the end of the text, and a start past the end gives "".
const ItemsCase kItemsCases[] = {
    {"a,,b,c", 0, 2, ',', "a,,b"},
    {"a,,b,c", 1, 2, ',', ",b"},
    {"a,,b", 1, 1, ',', ""},
    {"a,,b", 2, 1, ',', "b"},
    {"a,", 1, 1, ',', ""},
    {"a", 1, 1, ',', ""},
    {"a,b", 5, 1, ',', ""},
    {"a,b,c", 1, 9, ',', "b,c"},
    {"a,b", 0, 0, ',', ""},
    {"", 0, 1, ',', ""},
    {"one two  three", 2, 1, ' ', ""},
    {"one two  three", 1, 2, ' ', "two  three"},
};

struct LinesCase
{
    const char* text;
    long first;
    long count;
    const char* expected;
};

const LinesCase kLinesCases[] = {
    {"a\r\nb\n", 1, 1, "b"}, {"a\r\nb\nc", 0, 2, "a\r\nb"}, {"a\rb\r\n\nc", 1, 3, "b\r\n\nc"},
    {"a\nb", 2, 1, ""},      {"a\n\nb", 1, 1, ""},          {"a\n\nb", 2, 1, "b"},
    {"a\nb", 0, 0, ""},
};

struct CountCase
{
    const char* text;
    long lines;
    long commaItems;
};

// A line end closes a line without opening another, so "a\r\nb\n" has 2 lines. A separator does
// open another item, so "a," has 2 items and the three commas of ",,\n," make 4. An empty text has
// none of either.
const CountCase kCountCases[] = {
    {"", 0, 0}, {"a", 1, 1}, {"a,", 1, 2}, {"a\r\nb\n", 2, 1}, {"\n", 1, 1}, {"a\r\r", 2, 1}, {",,\n,", 2, 4},
};

struct CompareCase
{
    const char* left;
    const char* right;
    bool similar;
    bool sortsAfter; // SimilarCompare(left, right)
    // The sign is the reverse of strcmp: 1 when left comes first in byte order, -1 when it comes
    // after, 0 when equal. "Zeta" against "alpha" gives 1 because 'Z' (90) is below 'a' (97),
    // though SimilarCompare, which ignores case, sorts "Zeta" after.
    int asciiOrder;  // left.AsciiOrder(right)
};

const CompareCase kCompareCases[] = {
    {"abc", "ABC", true, false, -1}, {"abc", "abd", false, false, 1},   {"abd", "ABC", false, true, -1},
    {"ab", "ABC", false, false, -1}, {"abc", "ab", false, true, -1},    {"a\x80", "a", false, false, -1},
    {"", "", true, false, 0},        {"Zeta", "alpha", false, true, 1},
};
}

TEST(kivText, ItemsKeepSeparatorsInsideARange)
{
    for (const ItemsCase& c : kItemsCases)
    {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.first) + "/" + std::to_string(c.count));
        EXPECT_EQ(Bytes(kivText(c.text).Items(c.first, c.count, c.separator)), c.expected);
    }
    EXPECT_EQ(Bytes(kivText("name.tar.gz").LastItem('.')), "gz");
    // The words are split at spaces although 'x' is passed.
    EXPECT_EQ(Bytes(kivText("one two three").Word(1, 'x')), "two");
    EXPECT_EQ(kivText("one two three").WordsCount(), 3);
}

TEST(kivText, LinesEndAtCrLfLoneCrOrLoneLf)
{
    for (const LinesCase& c : kLinesCases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bytes(kivText(c.text).Lines(c.first, c.count)), c.expected);
    }
    EXPECT_EQ(Bytes(kivText("x\r\ny").Line(1)), "y");
}

TEST(kivText, LineAndItemCounts)
{
    for (const CountCase& c : kCountCases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kivText(c.text).LinesCount(), c.lines);
        EXPECT_EQ(kivText(c.text).ItemsCount(','), c.commaItems);
    }
}

TEST(kivText, ComparisonsIgnoreAsciiCaseOnly)
{
    for (const CompareCase& c : kCompareCases)
    {
        SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
        kivText left(c.left);
        kivText right(c.right);
        EXPECT_EQ(left.Similar(right), c.similar);
        EXPECT_EQ(left.Similar(c.right), c.similar);
        EXPECT_EQ(left.SimilarCompare(right), c.sortsAfter);
        EXPECT_EQ(left.AsciiOrder(right), c.asciiOrder);
    }
    // A null C string counts as similar even to a non-empty text, so true does not prove equal
    // content.
    EXPECT_TRUE(kivText("x").Similar(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(kivText("x").SimilarCompare(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(kivText("\xe9").Similar("\xc9")); // only ASCII letters have case
}

TEST(kivText, SearchesAndPrefixes)
{
    kivText text("Hello World");
    EXPECT_TRUE(text.Contains("lo W"));
    EXPECT_FALSE(text.Contains("world"));
    EXPECT_TRUE(text.SimilarContains("WORLD"));
    EXPECT_TRUE(text.Contains(""));
    // An empty search string is found in a text with characters but not in an empty one.
    EXPECT_FALSE(kivText().Contains(""));
    EXPECT_FALSE(kivText().SimilarContains(""));
    EXPECT_FALSE(text.Contains(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(text.StartWith("Hell"));
    EXPECT_TRUE(text.StartWith(""));
    EXPECT_FALSE(text.StartWith(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(kivText("He").StartWith("Hello"));
    EXPECT_FALSE(text.StartWith(kivText("hell")));
    EXPECT_EQ(text.CountCharacter('o'), 2);
    EXPECT_TRUE(text.HasCharacter('W'));
}

TEST(kivText, FindSimilarItemSearchesFromTheEnd)
{
    // The starting value shows that the call overwrites index in both outcomes. The last match
    // wins, so "jpg,x,Jpg" gives 2 and not 0. A failed search sets 0, which is also a valid
    // position, so only the return value tells the two apart.
    long index = 7;
    EXPECT_TRUE(kivText("jpg").FindSimilarItem("png,JPG,gif", index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(kivText("jpg").FindSimilarItem(kivText("jpg,x,Jpg"), index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(kivText("bmp").FindSimilarItem("png,JPG,gif", index));
    EXPECT_EQ(index, 0);
    index = 3;
    EXPECT_FALSE(kivText("bmp").FindSimilarItem(static_cast<const char*>(nullptr), index));
    EXPECT_EQ(index, 0);
}

TEST(kivText, BracketedAndLineItems)
{
    // A separator between the bracket characters does not split, and what follows the closing
    // bracket up to the next separator is left out: "b,c"x yields b,c. A bracket that is never
    // closed runs to the end of the text.
    kivText text("a,\"b,c\"x,d");
    EXPECT_EQ(Bytes(text.GetBracketedItem(0, ',', '"')), "a");
    EXPECT_EQ(Bytes(text.GetBracketedItem(1, ',', '"')), "b,c");
    EXPECT_EQ(Bytes(text.GetBracketedItem(2, ',', '"')), "d");
    EXPECT_EQ(Bytes(text.GetBracketedItem(3, ',', '"')), "");
    EXPECT_EQ(Bytes(kivText("\"open,end").GetBracketedItem(0, ',', '"')), "open,end");
    kivText table("en;English\r\nfr;Francais\nde;Deutsch");
    // Compares item 0 of each line ignoring case and returns the whole matching line without its
    // line end.
    EXPECT_EQ(Bytes(table.GetLineItemSimilar("FR", 0, ';')), "fr;Francais");
    EXPECT_EQ(Bytes(table.GetLineItemSimilar("it", 0, ';')), "");
}

TEST(kivText, SignaturesKeepZeroBytes)
{
    kivText code;
    // The high byte is stored first, giving 'a', 'b', 0, 0. Length() counts all four, while a C
    // string read stops after "ab".
    code.SetAsSignature(0x61620000UL, false);
    EXPECT_EQ(code.Length(), 4);
    EXPECT_STREQ(code.c_text(), "ab");
    EXPECT_EQ(code.GetAsSignature(true), 0x61620000UL);
    EXPECT_EQ(kivText("abcdef").ToSignature(), kivCode("abcd"));
    EXPECT_EQ(kivText().ToSignature(), 0UL);
    EXPECT_EQ(Bytes(kivText("x").AddAsSignature(kivCode("Rsrc"), true)), "xRsrc");
    EXPECT_EQ(Bytes(kivText().FromSignature(kivCode("Wind"))), "Wind");
}

TEST(kivText, PiecesClampToTheText)
{
    kivText abc("abc");
    EXPECT_EQ(Bytes(abc.Right(10)), "abc");
    EXPECT_EQ(Bytes(abc.Right(2)), "bc");
    EXPECT_EQ(Bytes(abc.Middle(5, 2)), "");
    EXPECT_EQ(Bytes(abc.Middle(1, 99)), "bc");
    // A negative start moves to 0 without shortening the count, so two characters still come back.
    EXPECT_EQ(Bytes(abc.Middle(-1, 2)), "ab");
    EXPECT_EQ(Bytes(abc.Left(0)), "");
    EXPECT_EQ(Bytes(abc.Left(2)), "ab");
    EXPECT_EQ(abc.LastChar(), 'c');
    EXPECT_EQ(kivText().LastChar(), 0);
    EXPECT_EQ(Bytes(kivText("abc").Insert('X', 1)), "aXbc");
    EXPECT_EQ(Bytes(kivText("abc").Insert('X', 99)), "abcX");
    EXPECT_EQ(Bytes(kivText("abc").Insert(kivText("12"), -3)), "12abc");
    // Inserting a zero character changes nothing.
    EXPECT_EQ(Bytes(kivText("abc").Insert('\0', 1)), "abc");
    EXPECT_EQ(Bytes(kivText("abcdef").Truncate(3)), "abc");
    EXPECT_EQ(Bytes(kivText("ab").Truncate(3)), "ab");
}

TEST(kivText, EditingOperations)
{
    kivText t;
    EXPECT_EQ(Bytes(t.Set("x").Add(static_cast<const char*>(nullptr)).AddChar('y').Comma().AddCRLF().AddSysCR()),
              "xy,\r\n\r");
    // The two null overloads differ: a null C string empties the text, a null kivText pointer
    // leaves it as it was.
    EXPECT_EQ(Bytes(t.Set(static_cast<const char*>(nullptr))), "");
    EXPECT_EQ(Bytes(t.Set("keep").Set(static_cast<const kivText*>(nullptr))), "keep");
    EXPECT_EQ(Bytes(t.SetRaw(3, "a\0b")), std::string("a\0b", 3));
    // With a null source the length is ignored and the old bytes stay.
    EXPECT_EQ(Bytes(t.SetRaw(2, nullptr)), std::string("a\0b", 3));
    EXPECT_EQ(Bytes(t.FillChar('-', 3).AddRepeat('+', 2)), "---++");
    EXPECT_EQ(Bytes(t.Set("a-b-c").StripChars('-')), "abc");
    EXPECT_EQ(Bytes(t.Set("a-b").Substitute('-', '/')), "a/b");
    EXPECT_EQ(Bytes(t.Set("MiXed1").Lowercase()), "mixed1");
    EXPECT_EQ(Bytes(t.Set("MiXed1").Uppercase()), "MIXED1");
    EXPECT_EQ(Bytes(t.Set("a1b2c3").Filter(kivText("123"))), "123");
    EXPECT_EQ(Bytes(t.Set("abc").Filter(kivText())), "");
    // The third call runs on an empty text and leaves it empty.
    EXPECT_EQ(Bytes(t.Set("ab").StripLast().StripLast().StripLast()), "");
}

TEST(kivText, NumbersUsePrintfAndGrowPastTheOldAreas)
{
    kivText t;
    EXPECT_EQ(Bytes(t.Set(static_cast<short>(-12))), "-12");
    EXPECT_EQ(Bytes(t.Set(-5000000000L)), "-5000000000");
    EXPECT_EQ(Bytes(t.Set(1.5f)), "1.500000");
    EXPECT_EQ(Bytes(t.Set("n=").AddLong(7).AddShort(8)), "n=78");
    // 2.25 is exact in binary, so this is a true tie and printf rounds it to the even digit.
    EXPECT_EQ(Bytes(t.SetEmpty().AddFloat(2.25f, "%.1f")), "2.2");
    EXPECT_EQ(Bytes(t.SetEmpty().AddFmtLong("%08ld", 42)), "00000042");
    EXPECT_EQ(Bytes(t.SetEmpty().AddFmt("[%s]", kivText("v"))), "[v]");
    // With a null text not even the brackets of the format are added.
    EXPECT_EQ(Bytes(t.SetEmpty().AddFmt("[%s]", static_cast<const kivText*>(nullptr))), "");
    // A float whose printf form is wider than 43 characters is kept whole.
    EXPECT_EQ(t.Set(1e30f).Length(), 38);
    EXPECT_EQ(t.SetEmpty().AddFmtFloat("%60.2f", 1.0f).Length(), 60);
    std::string longValue(400, 'v');
    EXPECT_EQ(t.SetStdFormat("%s!", longValue.c_str()).Length(), 401);
    EXPECT_EQ(t.SetFormat("%s!", longValue.c_str()).Length(), 401);
    EXPECT_EQ(kivText("  -42abc").ToLong(), -42);
    // Only the low 16 bits remain: 70000 - 65536 = 4464.
    EXPECT_EQ(kivText("70000").ToShort(), static_cast<short>(70000));
    EXPECT_FLOAT_EQ(kivText("2.5e1").ToFloat(), 25.0f);
    EXPECT_EQ(kivText("abc").ToLong(), 0);
}

TEST(kivText, OwnFormatterAndXmlChunks)
{
    kivText t;
    // The '&' shows that AddXMLChunk inserts a value as it stands, without escaping. Passing true
    // adds CR LF after the closing tag.
    kivText value("v&1");
    EXPECT_EQ(Bytes(t.Format("%d/%s", 3, "x")), "3/x");
    EXPECT_EQ(Bytes(t.AddFormat("+%t", &value)), "3/x+v&1");
    t.SetEmpty().AddXMLChunk("name", value, true).AddXMLChunk("b", "c", false).AddXMLChunkInt("n", -4, false);
    EXPECT_EQ(Bytes(t), "<name>v&1</name>\r\n<b>c</b><n>-4</n>");
}

TEST(kivText, BufferConversionsNeverWritePastTheBuffer)
{
    char buffer[8];
    std::memset(buffer, 'Z', sizeof buffer);
    // The size includes the terminating zero, so 4 leaves room for three characters and buffer[4]
    // keeps its 'Z'.
    kivText("abcdefghij").ToString(buffer, 4);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], 'Z');
    kivText("ab").ToString(buffer, 4);
    EXPECT_STREQ(buffer, "ab");
    char defaultSize[300];
    std::memset(defaultSize, 'Z', sizeof defaultSize);
    // A size of 0 stands for 256 bytes, the last of them the zero.
    kivText(std::string(280, 'q').c_str()).ToString(defaultSize, 0);
    EXPECT_EQ(std::strlen(defaultSize), 255u);
    EXPECT_EQ(defaultSize[256], 'Z');

    // A Pascal string keeps its length in the first byte, so 255 characters is the limit and the
    // 300 are cut. The last one sits in p[255], with no zero after it.
    unsigned char p[256];
    kivText(std::string(300, 'x').c_str()).ToPString(p);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[255], 'x');
    EXPECT_EQ(Bytes(kivText().FromPString(p)), std::string(255, 'x'));
    const unsigned char pascal[] = {2, 'h', 'i', 'z'};
    EXPECT_EQ(Bytes(kivText().FromPString(pascal)), "hi");
}

TEST(kivText, HexRoundTrip)
{
    const unsigned char bytes[] = {0x0A, 0x1F, 0xFF};
    kivText hex;
    EXPECT_EQ(Bytes(hex.BinaryToHex(bytes, 3)), "0A1FFF");
    EXPECT_EQ(Bytes(hex.BinaryToHex(bytes, 0)), "");
    // The last byte is a marker that must survive the call below, where five bytes of hex meet
    // room for three.
    unsigned char out[4] = {0, 0, 0, 0x77};
    // Two digits make a byte, so the odd third digit is dropped.
    EXPECT_EQ(kivText("0a1").HexToBinary(out, 4), 1u);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(kivText("zz1f").HexToBinary(out, 4), 2u);
    EXPECT_EQ(out[0], 0x00); // a character that is not a digit counts as 0
    EXPECT_EQ(out[1], 0x1F);
    EXPECT_EQ(kivText("0102030405").HexToBinary(out, 3), 3u);
    EXPECT_EQ(out[3], 0x77);
    EXPECT_EQ(kivText().HexToBinary(out, 4), 0u);
}

TEST(kivText, CopiesAreIndependentUncountedObjects)
{
    kivText original("one");
    original.Dynamic();
    kivText copy(original);
    copy.Add("two");
    EXPECT_EQ(Bytes(original), "one");
    // Dynamic was called on the original alone, and the copy does not take that state over.
    EXPECT_EQ(copy.Acquire(), kivObject::kNotCounted);
    EXPECT_EQ(copy.GetName(), kivCode("baob"));
}
