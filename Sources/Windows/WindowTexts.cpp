#include "Windows/WindowTexts.h"

#include "Application/ClientApplication.h"

namespace VokeriApplication
{
namespace
{
ClientApplication* ClientOf(kivApplicationObject& object)
{
    return dynamic_cast<ClientApplication*>(object.GetApplication());
}
}

void WindowTexts::Localize(kivUbo& window)
{
    ClientApplication* client = ClientOf(window);
    if (client && client->ClientEngine())
        client->Localizer()->Panel(&window);
}

std::string WindowTexts::Text(kivApplicationObject& object, const char* phrase)
{
    ClientApplication* client = ClientOf(object);
    if (!client || !client->ClientEngine())
        return phrase;
    return MarkedText(object, (std::string("]") + phrase + "[").c_str());
}

std::string WindowTexts::MarkedText(kivApplicationObject& object, const char* marked)
{
    ClientApplication* client = ClientOf(object);
    if (!client || !client->ClientEngine())
        return marked;
    return client->Localizer()->Text(marked).c_text();
}

std::string WindowTexts::TextWith(kivApplicationObject& object, const char* phrase,
                                  std::initializer_list<std::string> values)
{
    std::vector<Place> places;
    for (const std::string& value : values)
        places.push_back({"%s", value});
    return Filled(Text(object, phrase), places);
}

std::string WindowTexts::Filled(const std::string& text, const std::vector<Place>& places)
{
    std::string filled;
    auto place = places.begin();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (place != places.end() && text.compare(i, 2, place->marker) == 0)
        {
            filled += place->value;
            ++place;
            ++i;
        }
        else
        {
            filled += text[i];
        }
    }
    return filled;
}
}
