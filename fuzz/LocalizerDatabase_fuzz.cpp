// Any database text loads without a fault; the same bytes then go through the
// translation walk, whose output never shows a bracket of the walked text.
#include <cstdlib>

#include "LocalizerDatabase.h"
#include "TextLocalizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Vokeri::Text database(bytes);
    Vokeri::LocalizerDatabase table;
    table.SetLanguage(Vokeri::Text("it"));
    table.Load(database);

    Vokeri::TextLocalizer untranslated; // an empty table: every phrase stays as written
    std::string out;
    untranslated.GetText(bytes.c_str(), out);
    if (out.find_first_of("[]") != std::string::npos)
        abort();

    Vokeri::TextLocalizer localizer;
    localizer.Select(Vokeri::Text("it"));
    localizer.Load(database);
    localizer.GetText(bytes.c_str(), out);
    return 0;
}
