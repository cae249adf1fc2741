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
}
