#pragma once
#include <initializer_list>
#include <string>

class kivApplicationObject;
class kivUbo;

namespace VokeriApplication
{
// The translations the client's secondary windows ask of their application: their
// laid-out texts and single phrases. Outside the client's application (or before it has
// its engine) texts stay as they are. UI thread only.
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
    // The same for a phrase written with its markers ("]Done["); outside the client the
    // text as it stands.
    static std::string MarkedText(kivApplicationObject& object, const char* marked);
};
}
