#include "CacheScanner.h"

namespace Vokeri
{

CacheScanner::CacheScanner(const char* begin, const char* end) : at(begin), end(end)
{
}

bool CacheScanner::Record(const char* name, const char* const names[], XmlChunk found[], size_t count)
{
    if (!Tag("<", name))
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!Field(names[i], found[i]))
            return false;
    return Tag("</", name);
}

bool CacheScanner::AtEnd() const
{
    return at == end;
}

bool CacheScanner::Tag(const char* opening, const char* name)
{
    return Skip(opening) && Skip(name) && Skip(">");
}

bool CacheScanner::Field(const char* name, XmlChunk& content)
{
    if (!Tag("<", name))
        return false;
    // Contents are short: a plain loop beats a call to memchr.
    const char* contentEnd = at;
    while (contentEnd < end && *contentEnd != '<')
        ++contentEnd;
    content.begin = at;
    content.end = contentEnd;
    at = contentEnd;
    return Tag("</", name) && Skip("\r\n");
}

} // namespace Vokeri
