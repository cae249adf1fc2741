/*
 * Reads and writes cache text made of records with a fixed field order. A Layout prepares the
 * literal markup between field contents, and Record matches those literals in turn, noting where
 * each content lies. CacheTextWriter appends escaped values to text sized in advance and trims it
 * at the end.
 */
#include "CacheScanner.h"

#include "Words.h"

#include <algorithm>
#include <cstdint>

namespace Vokeri
{

// Two fields give three gaps: record and first field opening; first field closing, line break,
// second field opening; second field closing, line break, record closing.
CacheScanner::Layout::Layout(const char* name, const char* const fields[], size_t count)
{
    std::string gap = std::string("<") + name + ">";
    for (size_t i = 0; i < count; ++i)
    {
        gaps.push_back(gap + "<" + fields[i] + ">");
        gap = std::string("</") + fields[i] + ">\r\n";
    }
    gaps.push_back(gap + "</" + name + ">");
}

size_t CacheScanner::Layout::FixedBytes() const
{
    size_t bytes = 0;
    for (const std::string& gap : gaps)
        bytes += gap.size();
    return bytes;
}

CacheScanner::CacheScanner(const Text& file) : at(file.data()), end(file.data() + file.rfind('\r'))
{
}

bool CacheScanner::Record(const Layout& layout, XmlChunk found[])
{
    const size_t count = layout.gaps.size() - 1;
    for (size_t i = 0; i < count; ++i)
    {
        const std::string& gap = layout.gaps[i];
        if (!Skip(gap.data(), gap.size()))
            return false;
        // Content ends at the first '<', which works because the writer escapes that character
        // inside values. The chunks point into the file's text, still escaped, so that text must
        // outlive them.
        const char* contentEnd = FindByte(at, end, '<');
        found[i].begin = at;
        found[i].end = contentEnd;
        at = contentEnd;
    }
    const std::string& last = layout.gaps[count];
    return Skip(last.data(), last.size());
}

bool CacheScanner::AtEnd() const
{
    return at == end;
}

CacheTextWriter::CacheTextWriter(Text& out, size_t expectedBytes) : out(out), used(out.size())
{
    out.resize(used + expectedBytes);
}

void CacheTextWriter::Escaped(const char* value, size_t length)
{
    const char* const stop = value + length;
    for (const char* run = value;;)
    {
        const char* special = FindAnyOf(run, stop, '&', '<', '>');
        Append(run, static_cast<size_t>(special - run));
        if (special == stop)
            return;
        // Copied plainly: entities are shorter than a word.
        const char* entity = Text::EntityFor(*special);
        const size_t entityLength = std::strlen(entity);
        std::memcpy(Room(entityLength), entity, entityLength);
        used += entityLength;
        run = special + 1;
    }
}

// Needed after the last append: until then the text is longer than what was written.
void CacheTextWriter::Finish()
{
    out.resize(used);
}

void CacheTextWriter::Grow(size_t length)
{
    // Doubling keeps reallocations few; a long value takes what it needs, so size 100 with 90 used
    // and 300 more becomes 390.
    out.resize(std::max(2 * out.size(), used + length));
}

} // namespace Vokeri
