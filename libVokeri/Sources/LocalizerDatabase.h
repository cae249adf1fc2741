#pragma once
#include <vector>

#include "Text.h"
#include "Xml.h"

namespace Vokeri
{

struct LocalizerDatabaseEntry
{
    Text id;
    Text translation;
};

// The table of translations of one language, read from the text database:
//
//   <language>                       top-level element
//     <item>                         one per phrase, any number
//       <lookup_id>*ID_XXXX</lookup_id>   read as pure text
//       <en>English</en>             one element per language, raw text;
//       <it>Italiano</it>            the selected one, else "en"
//     </item>
//   </language>
//
// Not locked: its owner (TextLocalizer) serialises every use.
class LocalizerDatabase
{
public:
    // The lookup id of a phrase: "*", its first 20 bytes made readable, "_", and a 16-bit
    // sum over all its bytes as four upper-case hex digits.
    static void EncodeLookup(Text& phrase, Text& id);
    // Decodes the entities apos and quot in place; every other entity stays as written.
    static void TranslateAmpersands(Text& text);

    // The two-letter code whose translations the next Load picks.
    void SetLanguage(const Text& code) { language = code; }
    const Text& GetLanguage() const { return language; }

    bool Find(Text& id, Text& translation);
    void Load(Text& database);
    size_t Count() const { return entries.size(); }

private:
    Text TranslationOf(XmlChunk& item);

    std::vector<LocalizerDatabaseEntry> entries; // in the order of the database text
    Text language;
};

} // namespace Vokeri
