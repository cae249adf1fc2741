#pragma once
#include "Text.h"
#include "Words.h"
#include "Xml.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace Vokeri
{

// Reads a cache file laid out exactly as the engine's element writers write it, in
// one pass over its bytes and without copies:
//
//   fixed text   the bytes given, byte for byte (the files' tags without line breaks)
//   record       "<" name ">", its field elements in a fixed order, "</" name ">"
//   field        "<" name ">" content "</" name ">" CR LF; the content holds no '<'
//
// Reading stops at the first byte that differs, and the caller reads the file with
// the general reader instead: for a file of this form both give the same views, so
// the scanner is only a shortcut. Views point into the scanned bytes.
class CacheScanner
{
public:
    // The fixed texts of one kind of record, made once: gaps[0] opens the record and
    // its first field, gaps[i] closes field i - 1 and opens field i, the last one
    // closes the last field and the record.
    class Layout
    {
    public:
        Layout(const char* name, const char* const fields[], size_t count);
        // The bytes of all fixed texts of one record.
        size_t FixedBytes() const;

    private:
        friend class CacheScanner;
        friend class CacheRecordWriter;
        std::vector<std::string> gaps;
    };

    // The bytes of a cache file before its check line (a file that passed its check).
    explicit CacheScanner(const Text& file);

    // The head, then records read by readOne (true when it read one) up to the tail,
    // then the end of the bytes.
    template <typename ReadOne>
    bool List(const char* head, const char* tail, ReadOne readOne)
    {
        if (!Skip(head))
            return false;
        while (!Skip(tail))
            if (!readOne(*this))
                return false;
        return AtEnd();
    }

    // Passes the fixed text when the bytes go on with it; else passes nothing.
    bool Skip(const char* fixed) { return Skip(fixed, std::strlen(fixed)); }
    // found[i] = the content of field i of the layout.
    bool Record(const Layout& layout, XmlChunk found[]);
    bool AtEnd() const;

private:
    // Inline: a record passes one fixed text per field.
    bool Skip(const char* fixed, size_t length)
    {
        if (static_cast<size_t>(end - at) < length || !SameBytes(at, fixed, length))
            return false;
        at += length;
        return true;
    }

    const char* at;
    const char* end;
};

// Writes a cache file's bytes straight into a text made long enough ahead, instead of
// appending piece by piece: the text grows (doubling) only when the estimate falls
// short, as texts full of entities make it. Finish trims the text to what was written.
class CacheTextWriter
{
public:
    // Writes after the text's bytes; expectedBytes: what the caller will write.
    CacheTextWriter(Text& out, size_t expectedBytes);

    // Inline, as the rest of the writing: the calls cost more than short pieces' bytes.
    void Append(const char* bytes, size_t length)
    {
        CopyBytes(Room(length), bytes, length);
        used += length;
    }
    void Append(const std::string& bytes) { Append(bytes.data(), bytes.size()); }
    void Number(int value);
    // The bytes with '&', '<' and '>' as entities.
    void Escaped(const char* value, size_t length);
    void Finish();

private:
    char* Room(size_t length)
    {
        if (out.size() - used < length)
            Grow(length);
        return &out[used];
    }
    void Grow(size_t length);

    Text& out;
    // The bytes written; out's size beyond them is room.
    size_t used;
};

// Writes one record in a layout, the writing twin of CacheScanner::Record: the fixed
// texts measured once, between the fields' contents given in the layout's order.
class CacheRecordWriter
{
public:
    // The widest a number field's content gets: "-2147483648".
    static const size_t cNumberBytes = 11;

    CacheRecordWriter(CacheTextWriter& out, const CacheScanner::Layout& layout) : out(out), layout(layout) {}
    CacheRecordWriter& Number(int value)
    {
        NextGap();
        out.Number(value);
        return *this;
    }
    // The text with '&', '<' and '>' as entities.
    CacheRecordWriter& Escaped(const Text& value)
    {
        NextGap();
        out.Escaped(value.data(), value.size());
        return *this;
    }
    // After the last field: closes it and the record.
    void End() { NextGap(); }

private:
    void NextGap() { out.Append(layout.gaps[field++]); }

    CacheTextWriter& out;
    const CacheScanner::Layout& layout;
    size_t field = 0;
};

inline void CacheTextWriter::Number(int value)
{
    char* at = Room(CacheRecordWriter::cNumberBytes);
    used += static_cast<size_t>(std::to_chars(at, at + CacheRecordWriter::cNumberBytes, value).ptr - at);
}

} // namespace Vokeri
