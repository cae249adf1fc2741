/*
 * Compares the cache's XML helpers with the general XML chunk functions, which serve as the
 * reference. Inputs are held as strings and looked at through begin and end pointers, so the
 * strings must outlive the views. Field lookup, number parsing and text decoding are each run over
 * ordinary and malformed content, and the results must match the slower general route or a fixed
 * value.
 */
#include "CacheXml.h"

#include <gtest/gtest.h>

#include <string>

using Vokeri::CacheXml;
using Vokeri::Text;
using Vokeri::XmlChunk;

TEST(CacheXml, FindFieldsAgreesWithOneLookupPerName)
{
    // "ab" starts with "a", so a lookup that compares only a prefix would mix the two up; "x" also
    // occurs as an attribute name in one case.
    const char* const names[] = {"a", "b", "c", "ab", "x"};
    const size_t count = sizeof(names) / sizeof(names[0]);
    const struct
    {
        const char* name;
        const char* xml;
    } cases[] = {
        {"plain children", "<a>1</a><b>two</b><c>3</c>"},
        {"first of a repeated name", "<a>1</a><a>2</a><b>x</b><b>y</b>"},
        {"nested names are not children", "<ab><a>inner</a></ab><a>outer</a>"},
        {"attributes and empty elements", "<a x=\"1\">v</a><b/><c />"},
        {"stray closing tags", "</z><a>1</a></b><b>2</b>"},
        {"unterminated element hides what follows", "<a>1</a><q>open<b>2</b>"},
        {"comments and declarations", "<?xml?><!-- c --><c>3</c>"},
        {"name with a line end", "<a\n>1</a><a>2</a>"},
        {"text between elements", "junk<a> 1 </a>more\r\n<b>\r\n 2 \r\n</b>"},
        {"numbers after white space", "<a>\t\r\n -12x</a><b>\v7</b><c>+3\r\n4</c><ab>  </ab>"},
        {"numbers past the range", "<a>99999999999999999999</a><b>-99999999999999999999</b>"
                                   "<c>9223372036854775807</c><ab>-9223372036854775808</ab><x>-0</x>"},
        {"numbers around eighteen digits", "<a>999999999999999999</a><b>9999999999999999999</b>"
                                           "<c>000000000000000000012</c><ab>12345678901234567x</ab>"},
        {"signs without digits", "<a>-</a><b>+-1</b><c>--2</c><ab> - 3</ab>"},
        {"unterminated tag", "<a>1</a><b"},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        XmlChunk parent;
        parent.get(c.xml);
        XmlChunk found[count];
        // One pass fills found[i] for names[i]; both arrays must have count elements.
        CacheXml::FindFields(parent, names, found, count);
        for (size_t i = 0; i < count; ++i)
        {
            SCOPED_TRACE(names[i]);
            // The reference searches the parent afresh for each name, so a repeated name gives its
            // first element and nested ones are skipped.
            const XmlChunk expected = parent.chunkOf(names[i]);
            EXPECT_EQ(found[i].toText(), expected.toText());
            // Text alone is not enough: the number must agree too, including for signs, blanks and
            // values beyond the range.
            EXPECT_EQ(CacheXml::Number(found[i]), parent.ChunkAsIntOf(names[i]));
        }
    }
}

TEST(CacheXml, DecodedUndoesTheWritersEntities)
{
    // The third value already holds an entity and must come back with it intact, so decoding may
    // undo one level only. The fourth would close the field early if its brackets were written
    // raw.
    const char* const values[] = {"plain", "a & b <c> d", "&amp;lt; literal", "</name><id>9</id>", ""};
    for (const char* value : values)
    {
        SCOPED_TRACE(value);
        Text xml;
        xml.AddXMLChunk("name", value, true);
        XmlChunk parent;
        parent.get(xml);
        EXPECT_EQ(CacheXml::TextOf(parent, "name"), value);
    }
}

TEST(CacheXml, NumberStopsAtTheEndOfItsView)
{
    const char digits[] = "1234";
    const struct
    {
        size_t length;
        long value;
    } cases[] = {{0, 0}, {2, 12}, {4, 1234}};
    // With length 2 the digits 3 and 4 still follow in memory, yet the result must be 12: the end
    // pointer is the limit, not a terminator.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        XmlChunk view;
        view.begin = digits;
        view.end = digits + c.length;
        EXPECT_EQ(CacheXml::Number(view), c.value);
    }
    // A default view holds no text and counts as 0.
    EXPECT_EQ(CacheXml::Number(XmlChunk()), 0);
}

// Plain contents are copied as they are; every other kind must still come out as the
// view's pure text, decoded.
TEST(CacheXml, DecodedIsThePureTextDecodedForEveryKindOfContent)
{
    const struct
    {
        const char* name;
        std::string content;
    } cases[] = {
        {"plain", "Person number 7"},
        {"one byte", "x"},
        {"leading blank", " a"},
        {"leading tab", "\ta"},
        {"leading line feed", "\na"},
        {"leading carriage return", "\ra"},
        {"trailing blank", "a  "},
        {"trailing tab kept", "a\t"},
        {"trailing line feed kept", "a\n"},
        {"inner line end folded", "a\r\n  b"},
        {"inner line feed kept", "a\nb"},
        {"entity", "a &amp; b"},
        {"unknown entity kept", "a &zz; b"},
        {"NUL ends the text", std::string("ab\0cd", 5)},
        {"only white space", " \r\n "},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        XmlChunk view;
        view.begin = c.content.data();
        // The end comes from size(), not from a search for NUL, so the case with an embedded NUL
        // keeps all 5 bytes in the view.
        view.end = c.content.data() + c.content.size();
        Text expected;
        // The reference takes two steps, first folding white space and then decoding entities; the
        // order matters because the folding must see the text as it stands in the file.
        view.putPure(expected);
        expected.FromHtmlSafe(expected);
        EXPECT_EQ(CacheXml::Decoded(view), expected);
    }
    EXPECT_EQ(CacheXml::Decoded(XmlChunk()), "");
}
