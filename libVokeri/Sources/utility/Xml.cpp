// The engine's reader of XML-like text. What it understands:
//
//   <name attributes>   opening tag: the name runs from after '<' to the first blank
//                       (0x20 only) or '>'; attributes are ignored
//   <name/>             empty element: a '>' right after '/'; without a blank the name
//                       ends at that '/'
//   </name>             closing tag: the name starts after '/'; a '>' right after a '/'
//                       does not end it
//   <!...  <?...        comment or declaration: skipped up to the next '<'
//   anything else       content, byte for byte; no entities, no CDATA
//
// A tag that has not ended when the view ends is not a tag: the scan stops there.
// Names compare byte for byte and in full. Every lookup is among direct children:
// elements inside a skipped element are never examined.

#include "Xml.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Vokeri
{

namespace
{
const unsigned kNoPosition = 0xFFFF;

// The first '>' at or after `from` that does not follow a '/', or null.
char const* ClosingTagEnd(char const* from, char const* end)
{
    for (char const* at = from; at < end; ++at)
    {
        at = static_cast<char const*>(std::memchr(at, '>', static_cast<size_t>(end - at)));
        if (!at)
            return nullptr;
        if (at[-1] != '/')
            return at;
    }
    return nullptr;
}

// Finds the first tag at or after `from` and describes it in `tag`.
bool FindTag(char const* from, char const* end, XmlChunk& tag)
{
    char const* at = from;
    for (;;)
    {
        char const* open = static_cast<char const*>(std::memchr(at, '<', static_cast<size_t>(end - at)));
        if (!open || open + 1 >= end)
            return false;
        at = open + 1;
        if (*at == '!' || *at == '?')
            continue;

        const bool closing = *at == '/';
        char const* nameStart = closing ? at + 1 : at;
        char const* gt =
            closing ? ClosingTagEnd(nameStart, end)
                    : static_cast<char const*>(std::memchr(nameStart, '>', static_cast<size_t>(end - nameStart)));
        if (!gt)
            return false;

        char const* blank = static_cast<char const*>(std::memchr(nameStart, ' ', static_cast<size_t>(gt - nameStart)));
        const bool empty = !closing && gt[-1] == '/';
        tag.begin = nameStart;
        tag.end = blank ? blank : (empty ? gt - 1 : gt);
        tag.tagEnd = gt;
        tag.kind = closing ? XmlChunk::kClosing : (empty ? XmlChunk::kEmpty : XmlChunk::kOpening);
        return true;
    }
}

bool SameBytes(XmlChunk const& a, XmlChunk const& b)
{
    const size_t length = static_cast<size_t>(a.end - a.begin);
    return length == static_cast<size_t>(b.end - b.begin) && std::memcmp(a.begin, b.begin, length) == 0;
}

bool IsWhite(char ch)
{
    return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ';
}

XmlChunk Range(char const* first, char const* last)
{
    XmlChunk view;
    view.begin = first;
    view.end = last;
    return view;
}

XmlChunk NameView(char const* name)
{
    XmlChunk view;
    if (name)
    {
        view.begin = name;
        view.end = name + std::strlen(name);
    }
    view.index = -1;
    return view;
}
}

XmlChunk& XmlChunk::get(char const* s)
{
    begin = s;
    end = s ? s + std::strlen(s) : s;
    return *this;
}

XmlChunk& XmlChunk::get(Text const& t)
{
    begin = t.data();
    end = t.data() + t.size();
    return *this;
}

void XmlChunk::copy(XmlChunk const& other)
{
    begin = other.begin;
    end = other.end;
}

bool XmlChunk::nullChunk() const
{
    return !(end > begin);
}

bool XmlChunk::HasText() const
{
    return end > begin;
}

// The closing tag of an opening tag of this view, sought after the opening tag's '>'
// so that a '<' among its attributes never gives a content that ends before it
// begins.
bool XmlChunk::ClosingTagOf(XmlChunk const& opening, XmlChunk& closing) const
{
    return Range(opening.tagEnd + 1, end).close(opening, &closing);
}

XmlChunk XmlChunk::chunkOf(char const* name) const
{
    XmlChunk content;
    cname(name, &content, nullptr);
    return content;
}

long XmlChunk::ChunkAsIntOf(char const* name) const
{
    return chunkOf(name).toPureText().ToLong();
}

Text XmlChunk::toText() const
{
    Text out;
    put(out);
    return out;
}

Text XmlChunk::toPureText() const
{
    Text out;
    putPure(out);
    return out;
}

void XmlChunk::put(Text& out) const
{
    out.clear();
    if (HasText())
        out.assign(begin, static_cast<size_t>(end - begin));
}

void XmlChunk::putPure(Text& out) const
{
    out.clear();
    char const* at = begin;
    while (at < end && IsWhite(*at))
        ++at;
    // The pure text is never longer than the rest of the view: one allocation at most.
    if (at < end)
        out.reserve(static_cast<size_t>(end - at));
    // Copied a run up to the next CR at a time.
    while (at < end)
    {
        char const* cr = std::find(at, end, '\r');
        out.append(at, cr);
        if (cr == end)
            break;
        out.push_back(' ');
        at = cr + 1;
        while (at < end && IsWhite(*at))
            ++at;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
}

void XmlChunk::put(char* buffer, unsigned long size) const
{
    const size_t length = HasText() ? static_cast<size_t>(end - begin) : 0;
    const size_t count = length < size - 1 ? length : size - 1;
    if (count)
        std::memcpy(buffer, begin, count);
    buffer[count] = '\0';
}

void XmlChunk::dump(char const* label) const
{
    const int length = HasText() ? static_cast<int>(end - begin < 99 ? end - begin : 99) : 0;
    std::printf("%s %.*s\n", label, length, length ? begin : "");
}

bool XmlChunk::next(XmlChunk& tag) const
{
    return HasText() && FindTag(begin, end, tag);
}

bool XmlChunk::match(XmlChunk const* other) const
{
    return SameBytes(*this, *other);
}

bool XmlChunk::close(XmlChunk const& name, XmlChunk* out) const
{
    long depth = 0;
    XmlChunk tag;
    for (char const* cursor = begin; cursor < end && FindTag(cursor, end, tag); cursor = tag.end)
    {
        if (!SameBytes(tag, name) || tag.kind == kEmpty)
            continue;
        if (tag.kind == kOpening)
            ++depth;
        else if (depth-- == 0)
        {
            if (out)
                *out = tag;
            return true;
        }
    }
    return false;
}

// The lookup behind chunkOf, the enumerator and the indexed forms:
// 1. scan for the next tag from the cursor; closing tags are passed over;
// 2. while a wanted position is left, each child (empty or with content) uses one;
// 3. at the position (or with none), a child whose name matches is found: an empty
//    element gives an empty content at the end of its name, an element with content
//    the bytes between its tags; a child that does not match is skipped, and a
//    wanted position of 0 becomes none;
// 4. an element is skipped by finding its closing tag: nested ones are never seen.
bool XmlChunk::get_name_index(XmlChunk const* name, XmlChunk* content, XmlChunk* nameOut, char const* from) const
{
    char const* start = from ? from : begin;
    if (content)
        *content = Range(start, start);
    if (nameOut)
        *nameOut = Range(start, start);

    unsigned wanted = name ? static_cast<unsigned>(name->index) & 0xFFFF : kNoPosition;
    if (from)
        wanted = 0;
    const bool anyName = !name || !name->HasText();

    XmlChunk tag;
    for (char const* cursor = start; cursor < end && FindTag(cursor, end, tag);)
    {
        cursor = tag.end;
        if (tag.kind == kClosing)
            continue;

        const bool counting = wanted != kNoPosition && wanted != 0;
        const bool found = !counting && (anyName || SameBytes(tag, *name));
        if (found && tag.kind == kEmpty)
        {
            if (nameOut)
                *nameOut = Range(tag.begin, tag.end);
            if (content)
                *content = Range(tag.end, tag.end);
            return true;
        }
        if (counting)
            --wanted;
        else if (wanted == 0 && !found)
            wanted = kNoPosition;
        if (tag.kind == kEmpty)
            continue;

        XmlChunk closing;
        if (!ClosingTagOf(tag, closing))
            return false;
        if (found)
        {
            if (nameOut)
                *nameOut = Range(tag.begin, tag.tagEnd);
            if (content)
                *content = Range(tag.tagEnd + 1, closing.begin - 2);
            return true;
        }
        cursor = closing.end;
    }
    return false;
}

bool XmlChunk::cname(char const* name, XmlChunk* content, XmlChunk* nameOut) const
{
    const XmlChunk wanted = NameView(name);
    return get_name_index(&wanted, content, nameOut, nullptr);
}

bool XmlChunk::name(XmlChunk* name, XmlChunk* content, XmlChunk* nameOut) const
{
    name->index = -1;
    return get_name_index(name, content, nameOut, nullptr);
}

bool XmlChunk::get_index(short n, XmlChunk* content, XmlChunk* nameOut) const
{
    XmlChunk any;
    any.index = n;
    return get_name_index(&any, content, nameOut, nullptr);
}

long XmlChunk::name_count(XmlChunk const* name) const
{
    const bool anyName = !name || !name->HasText();
    long found = 0;
    XmlChunk tag;
    for (char const* cursor = begin; cursor < end && FindTag(cursor, end, tag);)
    {
        cursor = tag.end;
        if (tag.kind == kClosing)
            continue;
        if (anyName || SameBytes(tag, *name))
            ++found;
        if (tag.kind == kEmpty)
            continue;
        XmlChunk closing;
        if (!ClosingTagOf(tag, closing))
            break;
        cursor = closing.end;
    }
    return found;
}

long XmlChunk::count() const
{
    return name_count(nullptr);
}

long XmlChunk::cname_count(char const* name) const
{
    const XmlChunk wanted = NameView(name);
    return name_count(&wanted);
}

void XmlChunkEnumerator::start(char const* name)
{
    wanted = NameView(name);
    wanted.index = 0;
    resume = nullptr;
}

bool XmlChunkEnumerator::next(XmlChunk* content, XmlChunk* nameOut)
{
    if (!get_name_index(&wanted, content, nameOut, resume ? resume : begin))
        return false;
    ++wanted.index;
    resume = content->end;
    return true;
}

bool XmlChunkEnumerator::nextAsText(Text* content, Text* name)
{
    XmlChunk contentView;
    XmlChunk nameView;
    if (!next(&contentView, &nameView))
        return false;
    if (content)
        contentView.putPure(*content);
    if (name)
        nameView.putPure(*name);
    return true;
}

}
