/*
 * Copies a text while replacing its marked phrases: GetText cuts each phrase out, and
 * TranslatePhrase encodes it into a lookup id for the loaded database, then the shipped one.
 * Phrases found in neither are added to the missing list, which SaveMissingTranslate hands out
 * only when it has grown since the last time. The Locked helpers, TranslatePhrase and IsMissing
 * expect the lock to be held already; std::mutex is not recursive, so they must not call the
 * public methods.
 */
#include "TextLocalizer.h"

namespace Vokeri
{

TextLocalizer::TextLocalizer() : missingDirty(false), database(new LocalizerDatabase), shipped(new LocalizerDatabase)
{
}

TextLocalizer::~TextLocalizer() = default;

void TextLocalizer::Select(Text language)
{
    std::lock_guard<std::mutex> guard(lock);
    // Only the first two characters count: "en-US" selects "en".
    database->SetLanguage(language.Middle(0, 2));
    shipped->SetLanguage(language.Middle(0, 2));
}

void TextLocalizer::Load(Text& text)
{
    std::lock_guard<std::mutex> guard(lock);
    database->Load(text);
}

void TextLocalizer::LoadShipped(Text& text)
{
    std::lock_guard<std::mutex> guard(lock);
    shipped->Load(text);
}

bool TextLocalizer::Find(Text& id, Text& translation)
{
    std::lock_guard<std::mutex> guard(lock);
    return FindLocked(id, translation);
}

bool TextLocalizer::FindLocked(Text& id, Text& translation)
{
    return database->Find(id, translation) || shipped->Find(id, translation);
}

void TextLocalizer::GetText(char const* text, std::string& out)
{
    out.clear();
    if (!text)
        return;
    std::lock_guard<std::mutex> guard(lock);
    // A "[" outside any phrase takes the depth below 0; only depth 1 collects a phrase.
    int depth = 0;
    Text phrase;
    for (char const* p = text; *p; ++p)
    {
        if (*p == ']')
        {
            // Text nested deeper goes straight to the output: "]a]b[c[" writes "b" first, then the
            // translation of "ac".
            if (++depth == 1)
                phrase.clear();
        }
        else if (*p == '[')
        {
            if (depth == 1)
            {
                TranslatePhrase(phrase, out);
                depth = 0;
            }
            else
                --depth;
        }
        else if (depth == 1)
            phrase += *p;
        else
            out += *p;
    }
}

char const* TextLocalizer::GetStr(char* text)
{
    // The returned pointer is good only until the next GetStr or GetAllStr call overwrites this
    // string.
    static std::string vLocalize;
    GetText(text, vLocalize);
    return vLocalize.c_str();
}

char const* TextLocalizer::GetAllStr(char* text)
{
    // Marks the whole text as one phrase for GetText: "Yes" becomes "]Yes[", and null becomes an
    // empty phrase.
    std::string whole = "]";
    whole += text ? text : "";
    whole += "[";
    return GetStr(&whole[0]);
}

void TextLocalizer::TranslatePhrase(Text& phrase, std::string& out)
{
    Text id;
    Text translation;
    LocalizerDatabase::EncodeLookup(phrase, id);
    // A phrase starting with '*' gets a second lookup with its own text, unencoded, as the id.
    if (FindLocked(id, translation) || (!phrase.empty() && phrase[0] == '*' && FindLocked(phrase, translation)))
    {
        out += translation;
        return;
    }
    out += phrase;
    AddMissingLocked(id, phrase);
}

void TextLocalizer::AddMissing(Text& id, Text& phrase)
{
    std::lock_guard<std::mutex> guard(lock);
    AddMissingLocked(id, phrase);
}

bool TextLocalizer::IsMissing(const Text& id) const
{
    size_t start = 0;
    while (start < missing.size())
    {
        const size_t end = missing.find_first_of("\r\n", start);
        const size_t lineEnd = end == std::string::npos ? missing.size() : end;
        const size_t tab = missing.find('\t', start);
        // Compares the id alone, not the phrase: in "k1\tYes\r\n" the item ends at the TAB, index
        // 2. The LF after the CR then counts as an empty line.
        const size_t itemEnd = tab < lineEnd ? tab : lineEnd;
        if (missing.compare(start, itemEnd - start, id) == 0)
            return true;
        start = lineEnd + 1;
    }
    return false;
}

void TextLocalizer::AddMissingLocked(Text& id, Text& phrase)
{
    if (IsMissing(id))
        return;
    missing += id;
    missing += '\t';
    missing += phrase;
    missing += "\r\n";
    missingDirty = true;
}

void TextLocalizer::LoadMissingTranslate(Text& list)
{
    std::lock_guard<std::mutex> guard(lock);
    // Leaves missingDirty alone, so loading a list does not by itself make SaveMissingTranslate
    // hand it out.
    missing = list;
}

bool TextLocalizer::SaveMissingTranslate(Text& out)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!missingDirty)
        return false;
    out = missing;
    missingDirty = false;
    return true;
}

} // namespace Vokeri
