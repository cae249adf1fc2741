#pragma once
#include "Text.h"
#include "Xml.h"

namespace Vokeri
{

// Reading the XML cache files. Their texts (names, channel texts) come from other
// users, so the element writers store '&', '<' and '>' as entities and these texts are
// decoded on reading: a crafted name cannot add elements of its own.
class CacheXml
{
public:
    // The pure text of the direct child element named name, decoded; empty when absent.
    static Text TextOf(XmlChunk& parent, const char* name);
    // body = the file without its check line; false when the check line is missing or
    // does not match the bytes before it.
    static bool CheckedBody(const Text& file, Text& body);
};

} // namespace Vokeri
