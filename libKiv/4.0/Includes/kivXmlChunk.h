#pragma once
#include "kivObject.h"

class kivText;

// A non-owning view [begin, end) of characters inside a text that lives elsewhere,
// with element lookups that return further views of the same text. Only elements are
// understood: attributes are kept as raw text after the name, and comments and
// declarations are skipped by moving to the next '<'.
class kivXmlChunk : public kivObject
{
public:
    enum tagKinds
    {
        kNoTag = 0,
        kOpeningTag = 1,
        kClosingTag = 2,
        kEmptyTag = 3
    };

    kivXmlChunk() = default;
    kivXmlChunk(const kivXmlChunk&) = default;
    kivXmlChunk& operator=(const kivXmlChunk&) = default;
    ~kivXmlChunk() override = default;

    kivXmlChunk& get(const char* s);
    kivXmlChunk& get(const kivText& t);
    void copy(const kivXmlChunk& other);
    bool nullChunk() const { return end <= begin; }
    bool match(const kivXmlChunk* other) const;

    void put(kivText& t) const;
    kivText toText() const;
    // Copies at most n - 1 characters and a terminating zero byte.
    void put(char* buffer, unsigned long n) const;
    void putPure(kivText& t) const;
    kivText toPureText() const;
    void dump(const char* label) const;

    // The first tag of the view: out views its name and gets its tag end and kind.
    bool next(kivXmlChunk& out) const;
    bool get_name_index(const kivXmlChunk* key, kivXmlChunk* content, kivXmlChunk* tag) const;
    bool name(kivXmlChunk* key, kivXmlChunk* content, kivXmlChunk* tag) const;
    bool cname(const char* name, kivXmlChunk* content, kivXmlChunk* tag) const;
    bool get_index(short i, kivXmlChunk* content, kivXmlChunk* tag) const;
    kivXmlChunk chunkOf(const char* name) const;
    // The closing tag that ends an already opened element of that name.
    bool close(const kivXmlChunk& name, kivXmlChunk* out) const;

    long count() const { return name_count(nullptr); }
    long cname_count(const char* name) const;
    long name_count(const kivXmlChunk* key) const;

    const char* Begin() const { return begin; }
    const char* End() const { return end; }
    const char* TagEnd() const { return tagEnd; }
    long Kind() const { return kind; }
    long Index() const { return index; }
    void SetIndex(long i) { index = i; }
    long Size() const { return nullChunk() ? 0 : static_cast<long>(end - begin); }

protected:
    // One element found among a view's children, with where the scan goes on after it.
    struct Child
    {
        const char* nameBegin = nullptr;
        const char* nameEnd = nullptr;
        const char* tagEnd = nullptr;     // the '>' of the opening or empty-element tag
        const char* contentEnd = nullptr; // the '<' of the closing tag (opening tags only)
        const char* after = nullptr;      // first character after the whole element
        long kind = kNoTag;
    };

    // The lookup behind get_name_index, over [from, end): skips n children whatever
    // their names, then takes the first whose name matches (any name when keyName is null).
    bool FindChild(const char* from, const kivXmlChunk* keyName, short n, Child& out) const;
    static void SetResult(const Child& child, kivXmlChunk* content, kivXmlChunk* tag);
    // Lookups that fail leave their outputs as empty views at this position.
    static void ClearOutputs(const char* at, kivXmlChunk* content, kivXmlChunk* tag);

    const char* begin = nullptr;
    const char* end = nullptr;
    const char* tagEnd = nullptr;
    long kind = kNoTag;
    long index = 0;
};
