/*
 * Tests XML lookups on views that point into a document's characters instead of copying them. A
 * lookup takes a key with a name, an index or both, searches the direct children and returns one
 * view of the content and one of the tag. The enumerator repeats such lookups, and further tests
 * cover the scan for the next tag, the search for a matching closing tag, and copying out as plain
 * text. The tables hold small, often malformed documents, and Str turns views into strings for
 * comparison.
 */
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include "kivText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A null chunk becomes "", so an unset view compares equal to an empty one.
std::string Str(const kivXmlChunk& chunk)
{
    return chunk.nullChunk() ? std::string() : std::string(chunk.Begin(), chunk.End());
}

std::string Str(const kivText& text)
{
    return std::string(text.c_text(), static_cast<size_t>(text.Length()));
}

// The view points into doc, which must outlive it and every view found through it. That is why the
// tests keep each document in a local string, or use a temporary only within one expression.
kivXmlChunk View(const std::string& doc)
{
    kivXmlChunk view;
    view.get(doc.c_str());
    return view;
}

// A lookup by name (index -1) or by position among the children (name null).
struct LookupCase
{
    const char* label;
    const char* doc;
    const char* name;
    short index;
    bool found;
    const char* content;
    const char* tag;
};

// Nesting is followed by name: in "<a><a>in</a>t</a>" the first closing tag ends the inner
// element, so the content is "<a>in</a>t". The tag view of an opening tag includes its attributes,
// whereas an empty element such as <e k="v"/> gives just "e". A name ends at a space but not at a
// tab.
const LookupCase kLookups[] = {
    {"element after text", "a<b>x</b>", "b", -1, true, "x", "b"},
    {"first of two with the name", "<item>1</item><item>2</item>", "item", -1, true, "1", "item"},
    {"attributes stay in the tag", "<a x=\"1\" y='2'>v</a>", "a", -1, true, "v", "a x=\"1\" y='2'"},
    {"name is case-sensitive", "<Item>1</Item>", "item", -1, false, "", ""},
    {"grandchild is not a child", "<a><x>1</x></a>", "x", -1, false, "", ""},
    {"child holding its own name is skipped whole", "<a><a>in</a>t</a><b>2</b>", "b", -1, true, "2", "b"},
    {"outer element ends at its own closing tag", "<a><a>in</a>t</a>", "a", -1, true, "<a>in</a>t", "a"},
    {"empty element", "<e/>", "e", -1, true, "", "e"},
    {"empty element with attributes", "<e k=\"v\"/><f>1</f>", "e", -1, true, "", "e"},
    {"tab does not end a name", "<a\tb>1</a\tb>", "a\tb", -1, true, "1", "a\tb"},
    {"tab-named element is not found by its first word", "<a\tb>1</a\tb>", "a", -1, false, "", ""},
    {"declaration and comment are skipped", "<?xml version=\"1.0\"?><!-- c --><a>1</a>", "a", -1, true, "1", "a"},
    {"comment resumes at its inner '<'", "<!-- <a>no</a> --><a>yes</a>", "a", -1, true, "no", "a"},
    {"missing closing tag fails", "<a>x", "a", -1, false, "", ""},
    {"child without a closing tag cannot be skipped", "<a>x<b>1</b>", "b", -1, false, "", ""},
    {"unterminated tag ends the scan", "<a>1</a><b", "b", -1, false, "", ""},
    {"stray closing tags are passed over", "</z><a>1</a>", "a", -1, true, "1", "a"},
    {"second child by position", "<a/><b>2</b><c/>", nullptr, 1, true, "2", "b"},
    {"position past the children", "<a/><b>2</b><c/>", nullptr, 3, false, "", ""},
    {"position then name", "<x>1</x><y>2</y><x>3</x>", "x", 1, true, "3", "x"},
};
}

TEST(kivXmlChunk, LookupsFindDirectChildren)
{
    for (const LookupCase& c : kLookups)
    {
        SCOPED_TRACE(c.label);
        const std::string doc = c.doc;
        const kivXmlChunk view = View(doc);
        kivXmlChunk key;
        key.get(c.name);
        key.SetIndex(c.index);
        kivXmlChunk content;
        kivXmlChunk tag;
        EXPECT_EQ(view.get_name_index(&key, &content, &tag), c.found);
        EXPECT_EQ(Str(content), c.content);
        EXPECT_EQ(Str(tag), c.tag);
        if (!c.found)
        {
            // A failed lookup leaves empty views at the view's begin.
            EXPECT_EQ(content.Begin(), view.Begin());
            EXPECT_EQ(tag.Begin(), view.Begin());
        }
    }
}

TEST(kivXmlChunk, NamedHelpersAgreeWithTheGeneralLookup)
{
    const std::string doc = "<a>1</a><b><c>2</c></b><d/>";
    const kivXmlChunk view = View(doc);
    kivXmlChunk content;
    ASSERT_TRUE(view.cname("b", &content, nullptr));
    EXPECT_EQ(Str(content), "<c>2</c>");
    EXPECT_EQ(Str(content.chunkOf("c")), "2");
    EXPECT_TRUE(view.chunkOf("c").nullChunk());
    // The third argument receives the tag, so the variable content holds "d" here, the name of the
    // child at position 2, counted from 0.
    ASSERT_TRUE(view.get_index(2, nullptr, &content));
    EXPECT_EQ(Str(content), "d");

    kivXmlChunk key;
    key.get("a");
    // name() searches by name alone and writes -1 into the key, so the 5 neither affects the
    // search nor survives it.
    key.SetIndex(5);
    ASSERT_TRUE(view.name(&key, &content, nullptr));
    EXPECT_EQ(key.Index(), -1);
    EXPECT_EQ(Str(content), "1");
}

TEST(kivXmlChunk, CountsDirectChildren)
{
    // Two of the three i elements count, <i>1</i> and <i/>. The one inside j is a grandchild.
    const std::string doc = "<i>1</i><j><i>x</i></j><i/><k>";
    const kivXmlChunk view = View(doc);
    EXPECT_EQ(view.cname_count("i"), 2);
    EXPECT_EQ(view.cname_count("k"), 0); // no closing tag
    EXPECT_EQ(View("<a/><b></b>").count(), 2);
    EXPECT_EQ(View("").count(), 0);
}

TEST(kivXmlChunk, NextReportsTheFirstTag)
{
    // Text, declarations and comments before the first tag are passed over. A slash before '>'
    // marks an empty tag only if the tag did not begin with "</": "</a/>" is a closing tag named
    // "a/". A tag without its '>' is not reported.
    struct Case
    {
        const char* doc;
        bool found;
        const char* name;
        long kind;
    } const cases[] = {
        {"text <a x>", true, "a", kivXmlChunk::kOpeningTag},
        {"</a>", true, "a", kivXmlChunk::kClosingTag},
        {"<a/>", true, "a", kivXmlChunk::kEmptyTag},
        {"<a x/>", true, "a", kivXmlChunk::kEmptyTag},
        {"</a/>x</b>", true, "a/", kivXmlChunk::kClosingTag},
        {"<!x><?y?><b>", true, "b", kivXmlChunk::kOpeningTag},
        {"no tag", false, "", kivXmlChunk::kNoTag},
        {"<a", false, "", kivXmlChunk::kNoTag},
        {"<", false, "", kivXmlChunk::kNoTag},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.doc);
        const std::string doc = c.doc;
        kivXmlChunk out;
        ASSERT_EQ(View(doc).next(out), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(Str(out), c.name);
        EXPECT_EQ(out.Kind(), c.kind);
        // TagEnd points at the '>' itself, not past it.
        EXPECT_EQ(*out.TagEnd(), '>');
    }
}

TEST(kivXmlChunk, CloseMatchesNesting)
{
    // The scan starts as if already inside an open a. The inner <a> has to be closed by the first
    // </a>, so the second one is the match, and out begins at its name, two characters after the
    // '<'.
    const std::string doc = "x<a>y</a></a>z";
    kivXmlChunk name;
    name.get("a");
    kivXmlChunk out;
    ASSERT_TRUE(View(doc).close(name, &out));
    EXPECT_EQ(out.Begin(), doc.c_str() + doc.find("</a>z") + 2);
    // The only closing tag belongs to the inner a, so none is left for the outer one.
    EXPECT_FALSE(View("<a>y</a>").close(name, &out));
}

TEST(kivXmlChunk, EnumeratorDeliversEachNamedChildOnce)
{
    struct Case
    {
        const char* doc;
        const char* name;
        std::vector<std::string> contents;
    } const cases[] = {
        {"<item>1</item><item>2</item>", "item", {"1", "2"}},
        {"<item>1</item><other/><item>2</item><other>x</other><item/>", "item", {"1", "2", ""}},
        {"<a>1</a><b>2</b>", nullptr, {"1", "2"}},
        {"<a>1</a><b>2", nullptr, {"1"}},
        {"", "item", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.doc);
        const std::string doc = c.doc;
        kivXmlChunkEnumerator enumerator;
        // The document is set first, then the name, before the first next(). A null name delivers
        // every child.
        enumerator.copy(View(doc));
        enumerator.start(c.name);
        std::vector<std::string> got;
        kivXmlChunk content;
        while (enumerator.next(&content, nullptr))
            got.push_back(Str(content));
        EXPECT_EQ(got, c.contents);
        // The index counts delivered children, not positions: five children with three items among
        // them end at 3.
        EXPECT_EQ(enumerator.Key().Index(), static_cast<long>(c.contents.size()));
    }
}

TEST(kivXmlChunk, PureTextFoldsCarriageReturns)
{
    struct Case
    {
        std::string raw;
        std::string pure;
    } const cases[] = {
        {"\tHello\r\n  World  ", "Hello World"},
        {"a\nb\tc", "a\nb\tc"},
        {"  \r\n\t", ""},
        {"a\r\r \tb \t", "a b \t"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(Str(View(c.raw).toPureText()), c.pure);
    }

    const std::string doc = "<t a=\"1\">\r\n  line one\r\n  line two </t>";
    kivXmlChunkEnumerator enumerator;
    enumerator.copy(View(doc));
    enumerator.start("t");
    kivText content;
    kivText tag;
    ASSERT_TRUE(enumerator.nextAsText(&content, &tag));
    EXPECT_EQ(Str(content), "line one line two");
    EXPECT_EQ(Str(tag), "t a=\"1\"");
    EXPECT_FALSE(enumerator.nextAsText(&content, &tag));
}

TEST(kivXmlChunk, ViewsCopyOutBounded)
{
    const std::string doc = "abcdef";
    const kivXmlChunk view = View(doc);
    char buffer[4];
    // The size includes the zero, so three of the six characters fit.
    view.put(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(Str(view.toText()), "abcdef");

    const kivText text("abcdef");
    kivXmlChunk same;
    same.get(text);
    // The two views point into different buffers, so match compares characters, not addresses. An
    // unset view matches an empty one.
    EXPECT_TRUE(view.match(&same));
    EXPECT_TRUE(kivXmlChunk().match(&kivXmlChunk().get("")));
    EXPECT_FALSE(view.match(&kivXmlChunk().get("abcdeg")));
}
