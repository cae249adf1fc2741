#pragma once
#include <cstdint>

#include "Text.h"

namespace Vokeri
{

// A view into XML-like text owned by somebody else: it never copies or allocates,
// and finds direct child elements by exact name or by position. The text behind a
// view must outlive it; every scan stops at `end`.
class XmlChunk
{
public:
    enum Kind : int32_t
    {
        kNone = 0,
        kOpening = 1,
        kClosing = 2,
        kEmpty = 3,
    };

    XmlChunk() = default;
    virtual ~XmlChunk() = default;
    XmlChunk(XmlChunk const&) = default;
    XmlChunk& operator=(XmlChunk const&) = default;

    // The view becomes the string up to its NUL, or the text's bytes (no copy).
    XmlChunk& get(char const* s);
    XmlChunk& get(Text const& t);
    void copy(XmlChunk const& other);
    bool nullChunk() const;

    // The content of the first direct child named `name`; an empty view when absent.
    XmlChunk chunkOf(char const* name) const;
    long ChunkAsIntOf(char const* name) const;

    Text toText() const;
    // Without leading white space and trailing blanks; a CR and the white space
    // after it become one blank.
    Text toPureText() const;
    void put(Text& out) const;
    void putPure(Text& out) const;
    // Copies at most size - 1 bytes, then a NUL; size must be at least 1.
    void put(char* buffer, unsigned long size) const;
    void dump(char const* label) const;

    // Describes the first tag of the view in `tag`: its name as the range, its '>'
    // as tagEnd, and its kind.
    bool next(XmlChunk& tag) const;
    bool match(XmlChunk const* other) const;
    // From the view's beginning, the closing tag that matches the name `name` holds,
    // nested elements of that name taken into account; `out` gets its name.
    bool close(XmlChunk const& name, XmlChunk* out) const;

    // The general lookup of a direct child (see Xml.cpp). `name` holds the name to
    // match (none or empty: any) and in its index the position wanted (-1: none);
    // with `from`, the search starts there and the position is 0.
    bool get_name_index(XmlChunk const* name, XmlChunk* content, XmlChunk* nameOut, char const* from) const;
    bool cname(char const* name, XmlChunk* content, XmlChunk* nameOut) const;
    bool name(XmlChunk* name, XmlChunk* content, XmlChunk* nameOut) const;
    bool get_index(short n, XmlChunk* content, XmlChunk* nameOut) const;
    long name_count(XmlChunk const* name) const;
    long count() const;
    long cname_count(char const* name) const;

    char const* begin = nullptr;
    char const* end = nullptr;
    char const* tagEnd = nullptr;
    int32_t kind = kNone;
    int32_t index = 0;

private:
    bool HasText() const;
    bool ClosingTagOf(XmlChunk const& opening, XmlChunk& closing) const;
};

// Walks the direct children of its own view that share one name, in document order.
// Set the parent view with copy or get, then call start.
class XmlChunkEnumerator : public XmlChunk
{
public:
    // The name is not copied: the string must outlive the walk.
    void start(char const* name);
    bool next(XmlChunk* content, XmlChunk* nameOut = nullptr);
    bool nextAsText(Text* content, Text* name);

private:
    XmlChunk wanted; // its index counts the elements found so far
    char const* resume = nullptr;
};

}
