/*
 * Replaces a menu text by its translation, or leaves it unchanged when the application is not a
 * ClientApplication.
 */
#include "Application/ClientMenu.h"

#include "Application/ClientApplication.h"

namespace VokeriApplication
{
void ClientMenu::Translate(kivText& text)
{
    if (auto* application = dynamic_cast<ClientApplication*>(GetApplication()))
        text = application->Localizer()->Text(text);
}
}
