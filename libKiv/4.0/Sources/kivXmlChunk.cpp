/*
 * Finds tags and elements in XML text without building a tree or copying: a chunk is a begin and
 * an end pointer into text held elsewhere, which must outlive it. FindTag scans for single tags,
 * FindClosing pairs an opening tag with its end, and FindChild uses both to walk the elements of
 * one level. Lookups by name or index go through get_name_index, which hands back content and tag
 * as chunks of the same text, so a result can be searched in turn.
 */
#include "kivXmlChunk.h"

#include "kivText.h"

#include <cstdio>
#include <cstring>

namespace
{
// One tag as the scanner sees it: "<name attributes>", "</name>" or "<name/>".
struct Tag
{
    const char* start = nullptr; // the '<'
    const char* nameBegin = nullptr;
    const char* nameEnd = nullptr;
    const char* close = nullptr; // the '>'
    long kind = kivXmlChunk::kNoTag;
};

const char* FindChar(const char* from, const char* end, char c)
{
    if (from >= end)
        return nullptr;
    return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
}

// A closing tag's "/>" does not end it: the tag goes on to the next '>'.
const char* FindTagClose(const char* from, const char* end, bool closing)
{
    const char* gt = FindChar(from, end, '>');
    while (closing && gt && gt[-1] == '/')
        gt = FindChar(gt + 1, end, '>');
    return gt;
}

// The first tag in [from, end); false when there is none or the end falls inside one.
bool FindTag(const char* from, const char* end, Tag& tag)
{
    const char* lt = FindChar(from, end, '<');
    while (lt && lt + 1 < end && (lt[1] == '!' || lt[1] == '?'))
        lt = FindChar(lt + 1, end, '<');
    if (!lt || lt + 1 >= end)
        return false;

    const bool closing = lt[1] == '/';
    tag.start = lt;
    tag.nameBegin = lt + (closing ? 2 : 1);
    const char* nameStop = tag.nameBegin;
    while (nameStop < end && *nameStop != ' ' && *nameStop != '>')
        ++nameStop;
    if (nameStop >= end)
        return false;
    tag.nameEnd = nameStop;
    tag.close = FindTagClose(nameStop, end, closing);
    if (!tag.close)
        return false;

    if (closing)
        tag.kind = kivXmlChunk::kClosingTag;
    else if (tag.close[-1] == '/' && tag.close - 1 >= tag.nameBegin)
    {
        tag.kind = kivXmlChunk::kEmptyTag;
        // In "<br/>" the name scan ran on to the '>' and took in the slash; stepping back leaves
        // "br". In "<br />" it had already stopped at the space.
        if (tag.nameEnd == tag.close)
            tag.nameEnd = tag.close - 1;
    }
    else
        tag.kind = kivXmlChunk::kOpeningTag;
    return true;
}

bool SameName(const Tag& tag, const char* name, const char* nameEnd)
{
    const size_t length = static_cast<size_t>(nameEnd - name);
    return static_cast<size_t>(tag.nameEnd - tag.nameBegin) == length && std::memcmp(tag.nameBegin, name, length) == 0;
}

// The closing tag that matches an element of that name opened just before from.
bool FindClosing(const char* from, const char* end, const char* name, const char* nameEnd, Tag& closing)
{
    // Counts nested elements of the same name; tags of other names are ignored. After an outer
    // <b>, the text "<b></b></b>" takes depth to 1, back to 0, and then matches the second </b>.
    long depth = 0;
    Tag tag;
    for (const char* at = from; FindTag(at, end, tag); at = tag.close + 1)
    {
        if (!SameName(tag, name, nameEnd))
            continue;
        if (tag.kind == kivXmlChunk::kOpeningTag)
            ++depth;
        else if (tag.kind == kivXmlChunk::kClosingTag && depth-- == 0)
        {
            closing = tag;
            return true;
        }
    }
    return false;
}

bool IsBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}
}

kivXmlChunk& kivXmlChunk::get(const char* s)
{
    begin = s;
    end = s ? s + std::strlen(s) : nullptr;
    return *this;
}

kivXmlChunk& kivXmlChunk::get(const kivText& t)
{
    // Points at the characters of t itself, so the chunk is usable only as long as t keeps them in
    // place.
    begin = t.c_text();
    end = begin + t.Length();
    return *this;
}

// Takes over the range alone; index, kind and tagEnd keep their values.
void kivXmlChunk::copy(const kivXmlChunk& other)
{
    begin = other.begin;
    end = other.end;
}

bool kivXmlChunk::match(const kivXmlChunk* other) const
{
    if (!other)
        return false;
    const long size = Size();
    // Size 0 is settled before memcmp, which must not be given null pointers.
    return size == other->Size() && (size == 0 || std::memcmp(begin, other->begin, size) == 0);
}

void kivXmlChunk::put(kivText& t) const
{
    t.SetEmpty();
    if (!nullChunk())
        t.SetRaw(Size(), begin);
}

kivText kivXmlChunk::toText() const
{
    kivText t;
    put(t);
    return t;
}

void kivXmlChunk::put(char* buffer, unsigned long n) const
{
    if (!buffer || n == 0)
        return;
    const unsigned long size = static_cast<unsigned long>(Size());
    // n is the whole buffer size and one byte is kept for the terminating zero, so "hello" with n
    // = 4 becomes "hel".
    const unsigned long copied = size < n - 1 ? size : n - 1;
    if (copied)
        std::memcpy(buffer, begin, copied);
    buffer[copied] = 0;
}

// Drops leading blanks, turns a carriage return and the blanks after it into one space, and drops
// trailing spaces: "  a\r\n  b " becomes "a b". Other blanks inside the text stay as they are.
void kivXmlChunk::putPure(kivText& t) const
{
    t.SetEmpty();
    if (nullChunk())
        return;
    const char* at = begin;
    while (at < end && IsBlank(*at))
        ++at;
    std::string pure;
    pure.reserve(static_cast<size_t>(end - at));
    while (at < end)
    {
        const char c = *at++;
        if (c != '\r')
        {
            pure += c;
            continue;
        }
        pure += ' ';
        while (at < end && IsBlank(*at))
            ++at;
    }
    while (!pure.empty() && pure.back() == ' ')
        pure.pop_back();
    t.SetRaw(static_cast<long>(pure.size()), pure.data());
}

kivText kivXmlChunk::toPureText() const
{
    kivText t;
    putPure(t);
    return t;
}

void kivXmlChunk::dump(const char* label) const
{
    // The precision keeps printf inside the chunk, which need not end in a zero, and limits the
    // output to 99 characters.
    const long shown = Size() < 99 ? Size() : 99;
    std::printf("%s %.*s\n", label ? label : "", static_cast<int>(shown), shown ? begin : "");
}

// Reports the first tag of whatever kind, closing ones included, without looking for its partner.
// On success out spans the name and tagEnd marks the '>'.
bool kivXmlChunk::next(kivXmlChunk& out) const
{
    Tag tag;
    if (nullChunk() || !FindTag(begin, end, tag))
        return false;
    out.begin = tag.nameBegin;
    out.end = tag.nameEnd;
    out.tagEnd = tag.close;
    out.kind = tag.kind;
    return true;
}

// While n is above 0 it counts down over children of any name; after that the first child with the
// key's name is taken, or simply the next child if there is no key. With children a, b, a, key a
// and n = 1, the first a uses up the count, b does not match, and the second a is returned.
bool kivXmlChunk::FindChild(const char* from, const kivXmlChunk* keyName, short n, Child& out) const
{
    Tag tag;
    for (const char* at = from; FindTag(at, end, tag);)
    {
        at = tag.close + 1;
        if (tag.kind == kClosingTag)
            continue;
        const bool named = keyName != nullptr;
        const bool wanted = n <= 0 && (!named || SameName(tag, keyName->begin, keyName->end));
        if (n > 0)
            --n;
        else if (!wanted)
            n = -1;

        Tag closing;
        // Without its closing tag the end of this element, and so the start of the next one, is
        // unknown. The search therefore fails even if this child was not the wanted one.
        if (tag.kind == kOpeningTag && !FindClosing(at, end, tag.nameBegin, tag.nameEnd, closing))
            return false;
        // Going on behind the closing tag keeps nested elements from being taken for children.
        const char* after = tag.kind == kOpeningTag ? closing.close + 1 : at;
        if (!wanted)
        {
            at = after;
            continue;
        }
        out.nameBegin = tag.nameBegin;
        out.nameEnd = tag.nameEnd;
        out.tagEnd = tag.close;
        out.contentEnd = tag.kind == kOpeningTag ? closing.start : nullptr;
        out.after = after;
        out.kind = tag.kind;
        return true;
    }
    return false;
}

// For <a x="1">hi</a> the tag is the name with its attributes, a x="1", and the content is hi. An
// empty element gives the name alone as tag and a zero-length content right after the name.
void kivXmlChunk::SetResult(const Child& child, kivXmlChunk* content, kivXmlChunk* tag)
{
    const bool opening = child.kind == kOpeningTag;
    if (tag)
    {
        tag->begin = child.nameBegin;
        tag->end = opening ? child.tagEnd : child.nameEnd;
    }
    if (content)
    {
        content->begin = opening ? child.tagEnd + 1 : child.nameEnd;
        content->end = opening ? child.contentEnd : child.nameEnd;
    }
}

void kivXmlChunk::ClearOutputs(const char* at, kivXmlChunk* content, kivXmlChunk* tag)
{
    for (kivXmlChunk* output : {content, tag})
        if (output)
            output->begin = output->end = at;
}

// The outputs are emptied before the search, so a failed lookup leaves no old result in them. For
// the same reason neither may be this chunk or the key: its range would be lost before it was
// read. A key with a null begin selects by index alone, and a null key takes the first child.
bool kivXmlChunk::get_name_index(const kivXmlChunk* key, kivXmlChunk* content, kivXmlChunk* tag) const
{
    ClearOutputs(begin, content, tag);
    if (nullChunk())
        return false;

    const kivXmlChunk* keyName = key && key->begin ? key : nullptr;
    const short n = key ? static_cast<short>(key->index) : -1;
    Child child;
    if (!FindChild(begin, keyName, n, child))
        return false;
    SetResult(child, content, tag);
    return true;
}

bool kivXmlChunk::name(kivXmlChunk* key, kivXmlChunk* content, kivXmlChunk* tag) const
{
    // Overwrites the index in the caller's key, so that the search goes by name from the first
    // child on.
    if (key)
        key->index = -1;
    return get_name_index(key, content, tag);
}

bool kivXmlChunk::cname(const char* name, kivXmlChunk* content, kivXmlChunk* tag) const
{
    kivXmlChunk key;
    key.get(name);
    key.index = -1;
    return get_name_index(&key, content, tag);
}

bool kivXmlChunk::get_index(short i, kivXmlChunk* content, kivXmlChunk* tag) const
{
    kivXmlChunk key;
    // Indexes start at 0 and count children of every name, so 1 takes the second child.
    key.index = i;
    return get_name_index(&key, content, tag);
}

kivXmlChunk kivXmlChunk::chunkOf(const char* name) const
{
    kivXmlChunk content;
    // A failed cname leaves content as an empty range at begin; the caller gets a default chunk
    // instead.
    if (!cname(name, &content, nullptr))
        content = kivXmlChunk();
    return content;
}

// This chunk must start behind the opening tag of the element. If it included that tag, the tag
// would count as a nested element and its own closing tag would be passed over.
bool kivXmlChunk::close(const kivXmlChunk& name, kivXmlChunk* out) const
{
    Tag closing;
    if (nullChunk() || !FindClosing(begin, end, name.begin, name.end, closing))
        return false;
    if (out)
    {
        out->begin = closing.nameBegin;
        out->end = closing.nameEnd;
        out->tagEnd = closing.close;
        out->kind = closing.kind;
    }
    return true;
}

long kivXmlChunk::cname_count(const char* name) const
{
    kivXmlChunk key;
    key.get(name);
    return name_count(&key);
}

// Counts children of this level only and ignores the key's index: "<a/><b><a/></b><a/>" holds two
// a, as the one inside b is skipped with it. A child without a closing tag ends the count.
long kivXmlChunk::name_count(const kivXmlChunk* key) const
{
    if (nullChunk())
        return 0;
    const kivXmlChunk* keyName = key && key->begin ? key : nullptr;
    long found = 0;
    Child child;
    for (const char* at = begin; FindChild(at, keyName, -1, child); at = child.after)
        ++found;
    return found;
}
