#include "CacheXml.h"

#include "Words.h"

#include <climits>
#include <cstring>

namespace Vokeri
{

namespace
{
// Whether a child's name view (its name, then for an element with content a blank
// and its attributes) holds exactly this name.
bool NameIs(const XmlChunk& nameView, const char* name)
{
    const char* blank = static_cast<const char*>(std::memchr(nameView.begin, ' ', nameView.end - nameView.begin));
    const char* nameEnd = blank ? blank : nameView.end;
    const size_t length = std::strlen(name);
    return static_cast<size_t>(nameEnd - nameView.begin) == length && std::memcmp(nameView.begin, name, length) == 0;
}

// Whether a non-empty view's pure, decoded text is its bytes as they are: no white
// space the pure text drops or folds, no entity, no NUL (the decoded text ends at one).
bool IsPlain(const XmlChunk& content)
{
    const char first = *content.begin;
    if (first == ' ' || first == '\t' || first == '\n' || first == '\r' || content.end[-1] == ' ')
        return false;
    return FindAnyOf(content.begin, content.end, '\r', '&', '\0') == content.end;
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The value of the digits from `at` up to the first other byte or `end`, unchecked.
unsigned long Digits(const char* at, const char* end)
{
    unsigned long value = 0;
    for (; at < end && IsDigit(*at); ++at)
        value = value * 10 + static_cast<unsigned>(*at - '0');
    return value;
}

// Up to this many digits never pass a long's range: most contents, read without the checks.
const long cUncheckedDigits = 18;

// The white space that atol skips in the C locale.
bool IsSpace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}
}

Text CacheXml::TextOf(const XmlChunk& parent, const char* name)
{
    return Decoded(parent.chunkOf(name));
}

void CacheXml::FindFields(const XmlChunk& parent, const char* const names[], XmlChunk found[], size_t count)
{
    // A view never found keeps a null begin; a found one points into the parent.
    for (size_t i = 0; i < count; ++i)
        found[i] = XmlChunk();
    const XmlChunk anyName;
    XmlChunk content;
    XmlChunk nameView;
    for (const char* from = parent.begin; parent.get_name_index(&anyName, &content, &nameView, from);
         from = content.end)
    {
        for (size_t i = 0; i < count; ++i)
            if (!found[i].begin && NameIs(nameView, names[i]))
                found[i] = content;
    }
}

long CacheXml::Number(const XmlChunk& content)
{
    // atol's reading of the raw bytes, which is also that of their pure text: white
    // space skipped, a sign, digits up to the first other byte, a value out of range
    // held at the nearest end; read in place, as the views are not NUL-terminated.
    if (!content.begin)
        return 0;
    if (content.end - content.begin <= cUncheckedDigits && content.begin < content.end && IsDigit(*content.begin))
        return static_cast<long>(Digits(content.begin, content.end));
    const char* at = content.begin;
    while (at < content.end && IsSpace(*at))
        ++at;
    const bool negative = at < content.end && *at == '-';
    if (at < content.end && (*at == '-' || *at == '+'))
        ++at;
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    const unsigned long cutoff = limit / 10;
    const unsigned lastDigit = static_cast<unsigned>(limit % 10);
    unsigned long magnitude = 0;
    bool overflow = false;
    for (; at < content.end && *at >= '0' && *at <= '9'; ++at)
    {
        const unsigned digit = static_cast<unsigned>(*at - '0');
        overflow = overflow || magnitude > cutoff || (magnitude == cutoff && digit > lastDigit);
        if (!overflow)
            magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return negative ? LONG_MIN : LONG_MAX;
    if (!negative || magnitude == 0)
        return static_cast<long>(magnitude);
    // Negated one less, so that LONG_MIN's magnitude never passes through a long.
    return -static_cast<long>(magnitude - 1) - 1;
}

Text CacheXml::Decoded(const XmlChunk& content)
{
    Text decoded;
    // Empty and missing fields are common (a channel without pictures).
    if (content.begin == content.end)
        return decoded;
    if (IsPlain(content))
    {
        decoded.assign(content.begin, content.end);
        return decoded;
    }
    content.putPure(decoded);
    decoded.FromHtmlSafe(decoded);
    return decoded;
}

} // namespace Vokeri
