#pragma once
#include "Xml.h"

#include <cstddef>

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
    CacheScanner(const char* begin, const char* end);

    // Passes the fixed text when the bytes go on with it; else passes nothing. Inline:
    // the fixed texts are a few bytes long and a file is mostly made of them.
    bool Skip(const char* fixed)
    {
        const char* next = at;
        for (; *fixed; ++fixed, ++next)
            if (next == end || *next != *fixed)
                return false;
        at = next;
        return true;
    }
    // found[i] = the content of the field names[i]; the fields come in that order.
    bool Record(const char* name, const char* const names[], XmlChunk found[], size_t count);
    bool AtEnd() const;

private:
    // `opening` ("<" or "</"), the name, then ">".
    bool Tag(const char* opening, const char* name);
    bool Field(const char* name, XmlChunk& content);

    const char* at;
    const char* end;
};

} // namespace Vokeri
