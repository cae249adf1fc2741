/*
 * The translating calls make a short-lived Localizer on the engine of the object's application and
 * fall back to the text they were given when there is none. TextWith chains the steps: Text
 * translates the phrase, then Filled puts the values into the result.
 */
#include "Windows/WindowTexts.h"

#include "Application/ClientApplication.h"
#include "Application/ClientEngineProvider.h"
#include "Application/Localizer.h"
#include "kivUbo.h"

namespace VokeriApplication
{
namespace
{
// The engine's text database as the object's application provides it; false (and the
// localiser left without one) when there is no engine yet.
bool LocalizerOf(const kivApplicationObject& object, Localizer& localizer)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(object);
    if (!engine)
        return false;
    localizer.SetClient(engine);
    return true;
}
}

void WindowTexts::Localize(kivUbo& window)
{
    Localizer localizer;
    if (LocalizerOf(window, localizer))
        localizer.Panel(&window);
}

std::string WindowTexts::Text(kivApplicationObject& object, const char* phrase)
{
    // Checked here so that the fallback is the bare phrase; MarkedText would give it back with its
    // markers.
    if (!ClientEngineProvider::EngineOf(object))
        return phrase;
    return MarkedText(object, (std::string("]") + phrase + "[").c_str());
}

std::string WindowTexts::MarkedText(kivApplicationObject& object, const char* marked)
{
    Localizer localizer;
    if (!LocalizerOf(object, localizer))
        return marked;
    return localizer.Text(marked).c_text();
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
        // With the places "%d" = 3 and "%s" = x, "%d of %s" gives "3 of x". Only the place in turn
        // is looked for, so a missing marker leaves it and those after it unfilled.
        if (place != places.end() && text.compare(i, 2, place->marker) == 0)
        {
            filled += place->value;
            ++place;
            // Passes the marker's second character; the loop's own step passes the first.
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
