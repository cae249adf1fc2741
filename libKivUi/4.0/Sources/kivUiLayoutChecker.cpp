// A layout text, as the object tree reads it (elements by exact name, first match
// wins; values are pure text; tag attributes, entities and character references are
// not interpreted):
//
//   kiv
//     content                 the root object (window or container being filled)
//       name                  four-character code of a window
//       text                  the root's text (a window's title)
//       position | relativeposition | size      "x,y" / "dx,dy" / "w,h", decimal
//       attributes
//         attribute           name: four-character code (0 when missing); value: text
//       itemslist
//         item                name: item name (0 when missing)
//                             kind: kind code for the class factory (0 when missing:
//                             the factory makes a plain object)
//                             position, relativeposition, size, text, attributes
//
// Refused: a tag without a name, tags that do not nest (an element not closed, a closing
// tag that does not match the open element, a tag cut off by the end of the text), and
// a position or size number outside the 16-bit range of screen coordinates (it would
// overflow the 32-bit rectangles). A text without kiv/content is well formed and
// describes nothing. Other odd values are not refused: a number that does not parse
// reads as 0 and a code longer than four characters is cut.
#include "kivUiLayoutChecker.h"

#include "kivText.h"
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// A view over part of the text, to walk its tags one at a time.
class TagCursor : public kivXmlChunk
{
public:
    void View(const char* from, const char* to)
    {
        begin = from;
        end = to;
    }
};

struct OpenElement
{
    const char* nameBegin;
    const char* nameEnd;
};

long OffsetOf(const kivText& layout, const char* at)
{
    return static_cast<long>(at - layout.c_text());
}

kivText NameOf(const char* nameBegin, const char* nameEnd)
{
    kivText name;
    name.SetRaw(static_cast<long>(nameEnd - nameBegin), nameBegin);
    return name;
}

bool SameName(const OpenElement& open, const kivXmlChunk& tag)
{
    const long length = static_cast<long>(open.nameEnd - open.nameBegin);
    return tag.Size() == length && std::memcmp(open.nameBegin, tag.Begin(), static_cast<size_t>(length)) == 0;
}

// A '<' that starts a tag (comments and declarations are read as text).
const char* FindTagStart(const char* from, const char* end)
{
    for (const char* at = from; at < end; ++at)
        if (*at == '<' && (at + 1 >= end || (at[1] != '!' && at[1] != '?')))
            return at;
    return nullptr;
}

bool CheckTagNesting(const kivText& layout, kivText& error)
{
    const char* end = layout.c_text() + layout.Length();
    std::vector<OpenElement> open;
    TagCursor cursor;
    kivXmlChunk tag;
    for (const char* at = layout.c_text(); at < end; at = tag.TagEnd() + 1)
    {
        cursor.View(at, end);
        if (!cursor.next(tag))
        {
            if (const char* cut = FindTagStart(at, end))
            {
                error.SetStdFormat("tag at offset %ld is cut off", OffsetOf(layout, cut));
                return false;
            }
            break;
        }
        if (tag.Size() == 0)
        {
            error.SetStdFormat("tag at offset %ld has no name", OffsetOf(layout, tag.Begin()) - 1);
            return false;
        }
        if (tag.Kind() == kivXmlChunk::kOpeningTag)
            open.push_back({tag.Begin(), tag.End()});
        if (tag.Kind() != kivXmlChunk::kClosingTag)
            continue;
        if (open.empty())
        {
            error.SetStdFormat("closing tag '%s' at offset %ld matches no open element", tag.toText().c_text(),
                               OffsetOf(layout, tag.Begin()));
            return false;
        }
        if (!SameName(open.back(), tag))
        {
            error.SetStdFormat("closing tag '%s' at offset %ld does not close '%s' opened at offset %ld",
                               tag.toText().c_text(), OffsetOf(layout, tag.Begin()),
                               NameOf(open.back().nameBegin, open.back().nameEnd).c_text(),
                               OffsetOf(layout, open.back().nameBegin));
            return false;
        }
        open.pop_back();
    }
    if (open.empty())
        return true;
    error.SetStdFormat("element '%s' at offset %ld is not closed",
                       NameOf(open.back().nameBegin, open.back().nameEnd).c_text(),
                       OffsetOf(layout, open.back().nameBegin));
    return false;
}

constexpr long long kCoordinateLimit = 32767;
const char* const kGeometry[] = {"position", "relativeposition", "size"};

// A number of a point as the layout reader parses it: leading blanks, a sign, digits;
// false when it lies outside the coordinates' range (text that does not parse reads 0).
bool InRange(const kivText& number)
{
    const char* at = number.c_text();
    while (std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    errno = 0;
    const long long value = std::strtoll(at, nullptr, 10);
    return errno != ERANGE && value >= -kCoordinateLimit - 1 && value <= kCoordinateLimit;
}

bool CheckGeometry(const kivText& layout, const kivXmlChunk& owner, kivText& error)
{
    for (const char* element : kGeometry)
    {
        kivXmlChunk found;
        if (!owner.cname(element, &found, nullptr))
            continue;
        const kivText pure = found.toPureText();
        for (long index : {0L, 1L})
            if (!InRange(pure.Item(index, ',')))
            {
                error.SetStdFormat("%s at offset %ld is out of range", element, OffsetOf(layout, found.Begin()));
                return false;
            }
    }
    return true;
}

bool CheckItems(const kivText& layout, const kivXmlChunk& content, kivText& error)
{
    kivXmlChunkEnumerator listed;
    listed.copy(content.chunkOf("itemslist"));
    listed.start("item");
    kivXmlChunk item;
    while (listed.next(&item, nullptr))
        if (!CheckGeometry(layout, item, error))
            return false;
    return true;
}
}

bool kivUiLayoutChecker::Check(const kivText& layout, kivText& error)
{
    error.SetEmpty();
    if (!CheckNesting(layout, error))
        return false;
    kivXmlChunk whole;
    whole.get(layout);
    kivXmlChunk root = whole.chunkOf("kiv");
    kivXmlChunk content;
    if (!root.cname("content", &content, nullptr))
        return true;
    return CheckGeometry(layout, content, error) && CheckItems(layout, content, error);
}

bool kivUiLayoutChecker::CheckNesting(const kivText& text, kivText& error)
{
    error.SetEmpty();
    return CheckTagNesting(text, error);
}
