#pragma once
#include <initializer_list>
#include <string>
#include <vector>

class kivApplicationObject;
class kivUbo;

namespace VokeriApplication
{
// The translations the client's secondary windows ask of the engine's text database:
// their laid-out texts and single phrases. In an application that provides no engine
// (or before it has made it) texts stay as they are. UI thread only.
class WindowTexts
{
public:
    // Translates the texts of the window and of its items (Localizer::Panel).
    static void Localize(kivUbo& window);
    // The translation of a phrase of the text database ("Done"); the phrase itself
    // outside the client.
    static std::string Text(kivApplicationObject& object, const char* phrase);
    // Text of a phrase that holds "%s" places, each filled with the next value in turn.
    // Translations come from outside: nothing else in them is read as a format, and a
    // value is never read again, so a stray "%n" or a value holding "%s" stays text.
    static std::string TextWith(kivApplicationObject& object, const char* phrase,
                                std::initializer_list<std::string> values);
    // One place of a text: its two-character marker ("%s", "%d") and its value.
    struct Place
    {
        const char* marker;
        std::string value;
    };
    // The text with each place, in turn, filled where its marker next occurs; the rest
    // of the text, and the values, stay as they are.
    static std::string Filled(const std::string& text, const std::vector<Place>& places);
    // The same for a phrase written with its markers ("]Done["); outside the client the
    // text as it stands.
    static std::string MarkedText(kivApplicationObject& object, const char* marked);
};
}
