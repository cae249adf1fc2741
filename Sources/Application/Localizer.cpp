/*
 * Sends keys to the engine for translation and returns the result either as a pointer into one
 * shared string (Str, AllStr) or as a text of its own (Text). Panel applies Text to a whole tree
 * of items.
 */
#include "Application/Localizer.h"

#include "IClient.h"
#include "kivUbo.h"

namespace VokeriApplication
{
Localizer::~Localizer() = default;

void Localizer::SetClient(Vokeri::IClient* newClient)
{
    client = newClient;
}

const char* Localizer::Str(const char* key)
{
    static std::string result;
    std::string in = key;
    client->Localize(in, result);
    return result.c_str();
}

const char* Localizer::AllStr(const char* key)
{
    const std::string bracketed = std::string("]") + key + "[";
    return Str(bracketed.c_str());
}

kivText Localizer::Text(const char* key)
{
    std::string in = key, out;
    client->Localize(in, out);
    kivText text;
    text.SetRaw(static_cast<long>(out.size()), out.data());
    return text;
}

kivText Localizer::Text(const kivText& key)
{
    return Text(key.c_text());
}

void Localizer::Panel(kivUbo* item)
{
    kivText text;
    item->GetText(text);
    // Texts without a bracket are not written back, so plain text set by other code stays
    // untouched.
    if (text.HasCharacter(']'))
        item->SetText(Text(text));
    for (long i = 0; i < item->GetCount(); ++i)
        Panel(item->GetItemIndex(i));
}
}
