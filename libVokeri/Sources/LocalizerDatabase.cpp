/*
 * Builds and searches a phrase table for one language. EncodeLookup turns a phrase into the id
 * that Find expects, and Load fills the table from the XML text. Only one translation per item is
 * kept, so a change of language takes effect with the next Load.
 */
#include "LocalizerDatabase.h"

#include <cstdint>
#include <cstdio>

namespace Vokeri
{

namespace
{
const size_t kReadableBytes = 20;
const uint16_t kLookupSeed = 0x291A;

// The readable form of one byte of a lookup id; 0 when the byte adds nothing.
char ReadableOf(unsigned char byte)
{
    if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
        return static_cast<char>(byte);
    if (byte >= 'a' && byte <= 'z')
        return static_cast<char>(byte - 'a' + 'A');
    if (byte == ' ')
        return '_';
    return 0;
}

// The entity names that TranslateAmpersands decodes; 0 for any other name.
char DecodedEntity(const std::string& name)
{
    if (name == "apos")
        return '\'';
    if (name == "quot")
        return '"';
    return 0;
}
} // namespace

// The sum adds each byte times its index to the seed. "Ok" gives "*OK" and 0x291A + 0 * 'O' + 1 *
// 0x6B = 0x2985, so the id is "*OK_2985". These ids must match the database's lookup_id texts
// exactly, so any change here loses translations.
void LocalizerDatabase::EncodeLookup(Text& phrase, Text& id)
{
    std::string readable = "*";
    uint16_t sum = kLookupSeed;
    for (size_t i = 0; i < phrase.size(); ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(phrase[i]);
        if (i < kReadableBytes && ReadableOf(byte))
            readable += ReadableOf(byte);
        // The byte counts as signed; unsigned arithmetic gives the same 16-bit wrap.
        const uint32_t weight = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte)));
        sum = static_cast<uint16_t>(sum + weight * static_cast<uint32_t>(i));
    }
    // A space that ended the readable part already left its '_', which then serves as the
    // separator. An empty phrase gives "*_291A".
    if (readable.back() != '_')
        readable += '_';
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(sum));
    id.Set(readable + hex);
}

void LocalizerDatabase::TranslateAmpersands(Text& text)
{
    if (text.find('&') == std::string::npos)
        return;
    std::string copy;
    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != '&')
        {
            copy += text[i++];
            continue;
        }
        // With neither ';' nor '<' ahead, the name runs to the end of the text. "a&apos;b" becomes
        // a'b, while "&amp;" is copied with its ';'.
        const size_t nameEnd = text.find_first_of(";<", i + 1);
        const size_t stop = nameEnd == std::string::npos ? text.size() : nameEnd;
        const char decoded = DecodedEntity(text.substr(i + 1, stop - i - 1));
        // The byte that ended the name is dropped after a decoded entity, kept otherwise.
        const size_t next = stop < text.size() ? stop + 1 : stop;
        if (decoded)
            copy += decoded;
        else
            copy.append(text, i, next - i);
        i = next;
    }
    text.Set(copy);
}

// Compares in table order, so the first of several equal ids wins; on a miss `translation` is left
// as it was.
bool LocalizerDatabase::Find(Text& id, Text& translation)
{
    for (const LocalizerDatabaseEntry& entry : entries)
    {
        if (entry.id == id)
        {
            translation = entry.translation;
            return true;
        }
    }
    return false;
}

Text LocalizerDatabase::TranslationOf(XmlChunk& item)
{
    Text translation;
    if (!language.empty())
        translation = item.chunkOf(language.c_text()).toText();
    // Covers an unset language as well as a missing or empty element.
    if (translation.empty())
        translation = item.chunkOf("en").toText();
    TranslateAmpersands(translation);
    return translation;
}

void LocalizerDatabase::Load(Text& database)
{
    entries.clear();
    XmlChunk whole;
    whole.get(database);
    XmlChunkEnumerator items;
    items.copy(whole.chunkOf("language"));
    items.start("item");
    XmlChunk item;
    while (items.next(&item, nullptr))
        entries.push_back({item.chunkOf("lookup_id").toPureText(), TranslationOf(item)});
}

} // namespace Vokeri
