#include "WindowTexts.h"

#include "ClientApplication.h"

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
    const std::string translated = Text(object, phrase);
    std::string filled;
    auto value = values.begin();
    for (size_t i = 0; i < translated.size(); ++i)
    {
        if (value != values.end() && translated.compare(i, 2, "%s") == 0)
        {
            filled += *value++;
            ++i;
        }
        else
        {
            filled += translated[i];
        }
    }
    return filled;
}
}
