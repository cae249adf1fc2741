/*
 * Checks a small XML reader that works directly on the text: a chunk marks a stretch of it, and
 * looking up a child yields another chunk that can be searched in turn. The enumerator is given a
 * document, then a name through start, and then steps through the matching siblings with next. The
 * tables fix how unusual or broken markup is treated, since the reader follows simple scanning
 * rules and not the full XML grammar. Contents come back raw, or as pure text with white space
 * tidied.
 */
#include "Xml.h"

#include <gtest/gtest.h>

#include <vector>

using Vokeri::Text;
using Vokeri::XmlChunk;
using Vokeri::XmlChunkEnumerator;

namespace
{
// Collects the contents of the matching siblings in order. The start call must come before the
// first next.
std::vector<std::string> Walk(char const* document, char const* name)
{
    XmlChunk view;
    view.get(document);
    XmlChunkEnumerator walk;
    walk.copy(view);
    walk.start(name);
    std::vector<std::string> found;
    XmlChunk content;
    // The limit of 100 turns an enumerator that fails to move on into a failed comparison instead
    // of an endless loop.
    while (walk.next(&content) && found.size() < 100)
        found.push_back(content.toText());
    return found;
}
}

// Only the top level is searched and the first match wins, so "b" inside "a" is not found. Names
// are compared with their case, and a name may be followed by a space but not by a line feed. An
// element without its complete closing tag gives an empty content, and "</ a>" does not close "a".
// Entities stay encoded.
TEST(XmlChunkLookup, ChunkOfFindsDirectChildrenOnly)
{
    struct Case
    {
        char const* document;
        char const* name;
        char const* content;
    } cases[] = {
        {"<a><b>1</b></a>", "b", ""},
        {"<b>1</b>", "b", "1"},
        {"<a/>", "a", ""},
        {"<a></a>", "a", ""},
        {"<ab>1</ab>", "a", ""},
        {"<a x=\"1\">v</a>", "a", "v"},
        {"<a\n>v</a>", "a", ""},
        {"<!-- note --><a>1</a>", "a", "1"},
        {"<?xml version=\"1.0\"?><a>1</a>", "a", "1"},
        {"<x><a>no</a></x><a>yes</a>", "a", "yes"},
        {"<a><a>in</a></a>", "a", "<a>in</a>"},
        {"<a><a/>x</a>", "a", "<a/>x"},
        {"<a>1</a><a>2</a>", "a", "1"},
        {"<a>unclosed", "a", ""},
        {"<abc", "abc", ""},
        {"<a>1</a", "a", ""},
        {"<A>1</A>", "a", ""},
        {"<a>x</ a></a>", "a", "x</ a>"},
        {"<a>&lt;b&gt;</a>", "a", "&lt;b&gt;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        XmlChunk view;
        EXPECT_EQ(view.get(c.document).chunkOf(c.name).toText(), c.content);
    }
}

TEST(XmlChunkLookup, NestedLookupsReachDeeperElements)
{
    const Text reply("<reply>\r\n <user><id> 42 </id><name>  Ann\r\n  Lee  </name></user>\r\n</reply>");
    XmlChunk view;
    view.get(reply);
    const XmlChunk user = view.chunkOf("reply").chunkOf("user");
    EXPECT_EQ(user.ChunkAsIntOf("id"), 42);
    // A missing number reads as 0, just like a real zero; nullChunk is what tells a missing
    // element apart.
    EXPECT_EQ(user.ChunkAsIntOf("missing"), 0);
    EXPECT_EQ(user.chunkOf("name").toPureText(), "Ann Lee");
    EXPECT_TRUE(user.chunkOf("missing").nullChunk());
}

TEST(XmlChunkLookup, IndexedLookupAndNames)
{
    XmlChunk view;
    view.get("<a/><b k=\"v\">2</b><c>3</c>");
    XmlChunk content;
    XmlChunk name;
    ASSERT_TRUE(view.get_index(1, &content, &name));
    EXPECT_EQ(content.toText(), "2");
    // The name chunk covers the whole inside of the tag, attributes included.
    EXPECT_EQ(name.toText(), "b k=\"v\"");
    ASSERT_TRUE(view.get_index(0, &content, &name));
    EXPECT_EQ(name.toText(), "a");
    EXPECT_TRUE(content.nullChunk());
    EXPECT_FALSE(view.get_index(3, &content, &name));
    EXPECT_EQ(view.count(), 3);
    EXPECT_EQ(view.cname_count("b"), 1);

    XmlChunk wanted;
    wanted.get("c");
    // The lookup by name finds "c" at position 2 in spite of this index, and sets the index to -1.
    wanted.index = 5;
    ASSERT_TRUE(view.name(&wanted, &content, nullptr));
    EXPECT_EQ(wanted.index, -1);
    EXPECT_EQ(content.toText(), "3");

    // A position and a name: the first child of that name at or after the position.
    XmlChunk both;
    both.get("c");
    both.index = 1;
    ASSERT_TRUE(view.get_name_index(&both, &content, nullptr, nullptr));
    EXPECT_EQ(content.toText(), "3");
    // 65535 is 0xFFFF, which is -1 as a signed 16-bit number, the same value that the lookup by
    // name leaves behind.
    both.index = 65535; // only the low 16 bits count: none
    EXPECT_TRUE(view.get_name_index(&both, &content, nullptr, nullptr));
}

// An element inside another one of the same name is not counted, so the first row gives 3: the
// full one, the empty one and the outer one. An unclosed element is counted here, although the
// enumerator does not return it.
TEST(XmlChunkLookup, CountsSkipNestedElements)
{
    struct Case
    {
        char const* document;
        char const* name;
        long count;
    } cases[] = {
        {"<i>1</i><i/><j/><i><i>x</i></i>", "i", 3},
        {"<i>1</i><i/><j/>", nullptr, 3},
        {"<i>1</i><i>open", "i", 2},
        {"", "i", 0},
        {"<i x>a</i>", "i", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        XmlChunk view;
        view.get(c.document);
        EXPECT_EQ(c.name ? view.cname_count(c.name) : view.count(), c.count);
    }
}

// Quotes are not respected when looking for the end of a tag: in the row with "</item>" inside an
// attribute the tag ends at that first ">", so the content is what follows it, "\">z". In "<item/
// >" the slash is not next to the ">", so the element is not empty but unclosed, and the walk ends
// there.
TEST(XmlChunkEnumerator, WalksSiblingsInOrder)
{
    struct Case
    {
        char const* document;
        std::vector<std::string> expected;
    } cases[] = {
        {"<item><item>x</item></item><item>y</item>", {"<item>x</item>", "y"}},
        {"<item>1</item><other>2</other><item/><item>3</item>", {"1", "", "3"}},
        {"<item>1</item><item>unclosed", {"1"}},
        {"no tags", {}},
        {"<item a=\"</item>\">z</item><item>w</item>", {"\">z", "w"}},
        {"<item /><item>2</item>", {"", "2"}},
        {"<item/ ><item>2</item>", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(Walk(c.document, "item"), c.expected);
    }
}

TEST(XmlChunkEnumerator, NextAsTextGivesPureTexts)
{
    XmlChunkEnumerator walk;
    walk.get("<e k=\"1\">  a\r\n  b </e><e/>");
    walk.start("e");
    Text content;
    Text name;
    ASSERT_TRUE(walk.nextAsText(&content, &name));
    EXPECT_EQ(content, "a b");
    EXPECT_EQ(name, "e k=\"1\"");
    // Either pointer may be null when that part is not wanted.
    ASSERT_TRUE(walk.nextAsText(&content, nullptr));
    EXPECT_EQ(content, "");
    EXPECT_FALSE(walk.nextAsText(nullptr, nullptr));
}

// Leading white space goes and trailing spaces go, but a trailing tab or a lone line feed stays. A
// CR LF with the blanks after it becomes one space, so "a\r\n  b" gives "a b".
TEST(XmlChunkText, PureTextRules)
{
    struct Case
    {
        char const* raw;
        char const* pure;
    } cases[] = {
        {"  hello  ", "hello"},      {"a\r\n  b", "a b"}, {"a\n", "a\n"},
        {"\t\r\n x\ty\t", "x\ty\t"}, {"a\r", "a"},        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.raw);
        XmlChunk view;
        EXPECT_EQ(view.get(c.raw).toPureText(), c.pure);
    }
}

TEST(XmlChunkText, TagsAndBoundedCopies)
{
    XmlChunk view;
    view.get("text <b x/> <c>");
    XmlChunk tag;
    // Finds the first tag after any text before it. Its chunk holds the bare name, unlike the name
    // from an indexed lookup, and tagEnd points at the closing ">".
    ASSERT_TRUE(view.next(tag));
    EXPECT_EQ(tag.toText(), "b");
    EXPECT_EQ(tag.kind, XmlChunk::kEmpty);
    EXPECT_EQ(*tag.tagEnd, '>');

    char buffer[5] = {'#', '#', '#', '#', '#'};
    // The size includes the NUL, so 4 gives three characters. They come from the start of the
    // view, which shows that next did not move it.
    view.put(buffer, 4);
    EXPECT_STREQ(buffer, "tex");
    EXPECT_EQ(buffer[4], '#');

    XmlChunk same;
    same.get("text <b x/> <c>");
    EXPECT_TRUE(view.match(&same));
    EXPECT_FALSE(view.match(&tag));

    XmlChunk cut;
    cut.get("<abc");
    // A tag without its ">" is not reported as a tag.
    EXPECT_FALSE(cut.next(tag));

    testing::internal::CaptureStdout();
    view.dump("view:");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "view: text <b x/> <c>\n");
}

TEST(XmlChunkText, CloseFindsTheMatchingClosingTag)
{
    XmlChunk view;
    view.get("<a><a/></a><a>x</a></a>");
    XmlChunk name;
    name.get("a");
    XmlChunk closing;
    // The view is read as the content after an opening tag, so the search wants the first closing
    // tag that has no opening one in the view. The inner pairs cancel out and the empty element
    // adds no level. The last "</a>" starts at 19, and the chunk begins at its name, two
    // characters on, at 21.
    ASSERT_TRUE(view.close(name, &closing));
    EXPECT_EQ(closing.begin - view.begin, 21);
    view.get("<a></a>");
    // Here the only closing tag belongs to the opening tag in the view, so none is left over.
    EXPECT_FALSE(view.close(name, &closing));
}
