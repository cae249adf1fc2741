#include "CacheXml.h"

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
    return content.toPureText().ToLong();
}

Text CacheXml::Decoded(const XmlChunk& content)
{
    Text decoded;
    decoded.FromHtmlSafe(content.toPureText());
    return decoded;
}

} // namespace Vokeri
