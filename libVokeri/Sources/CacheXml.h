#pragma once
#include "Text.h"
#include "Xml.h"

#include <cstddef>

namespace Vokeri
{

// Reading the XML cache files. Their texts (names, channel texts) come from other
// users, so the element writers store '&', '<' and '>' as entities and these texts are
// decoded on reading: a crafted name cannot add elements of its own.
class CacheXml
{
public:
    // The pure text of the first direct child of parent named name, decoded; empty
    // when there is none.
    static Text TextOf(const XmlChunk& parent, const char* name);
    // found[i] = the content of the first direct child of parent named names[i], an
    // empty view when there is none: what chunkOf gives for each name, found in one
    // walk over the parent instead of one walk per name.
    static void FindFields(const XmlChunk& parent, const char* const names[], XmlChunk found[], size_t count);
    // The integer value of a content view, as ChunkAsIntOf reads it (0 when empty),
    // read without a copy and never past the view's end.
    static long Number(const XmlChunk& content);
    // The pure text of a content view, decoded.
    static Text Decoded(const XmlChunk& content);
};

} // namespace Vokeri
