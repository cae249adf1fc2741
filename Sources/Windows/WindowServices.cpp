/*
 * Finds the client through the object's application by a checked cast, so another kind of
 * application, or a client without its engine yet, gives a null engine, untranslated windows and
 * phrases returned as they came.
 */
#include "WindowServices.h"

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

Vokeri::IClient* WindowServices::Engine(kivApplicationObject& object)
{
    ClientApplication* client = ClientOf(object);
    return client ? client->ClientEngine() : nullptr;
}

void WindowServices::Localize(kivUbo& window)
{
    ClientApplication* client = ClientOf(window);
    if (client && client->ClientEngine())
        client->Localizer()->Panel(&window);
}

std::string WindowServices::Text(kivApplicationObject& object, const char* phrase)
{
    ClientApplication* client = ClientOf(object);
    if (!client || !client->ClientEngine())
        return phrase;
    // The phrase is looked up with its markers: "Done" becomes "]Done[".
    return client->Localizer()->Text((std::string("]") + phrase + "[").c_str()).c_text();
}
}
