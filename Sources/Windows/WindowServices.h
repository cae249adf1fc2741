#pragma once
#include <string>

class kivApplicationObject;
class kivUbo;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// What the client's secondary windows reach through their application: the engine and
// the translation of their laid-out texts. Both do nothing useful outside the client's
// application (no engine, texts left as laid out). UI thread only.
class WindowServices
{
public:
    // Null before start-up has made the engine, after the end, or outside the client.
    static Vokeri::IClient* Engine(kivApplicationObject& object);
    // Translates the texts of the window and of its items (Localizer::Panel).
    static void Localize(kivUbo& window);
    // The translation of a phrase of the text database ("Done"); the phrase itself
    // outside the client.
    static std::string Text(kivApplicationObject& object, const char* phrase);
};
}
