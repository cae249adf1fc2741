/*
 * Builds the colon-joined text that identifies the client and works out the language for messages
 * from the environment. The platform is read once, at construction, while the language is looked
 * up anew on each call: the helpers pick the first variable with a value, then trim it to a tag.
 */
#include "Versions.h"

#include <cstdlib>
#include <sys/utsname.h>

namespace Vokeri
{
namespace
{
// The first non-empty entry of LANGUAGE's colon-separated list.
std::string FirstListedLanguage()
{
    const char* list = std::getenv("LANGUAGE");
    std::string entry;
    // An unset LANGUAGE is walked as an empty string. ":de:en" passes the leading colon, since
    // nothing is collected yet, and stops at the next one with "de".
    for (const char* c = list ? list : ""; *c; ++c)
    {
        if (*c != ':')
            entry += *c;
        else if (!entry.empty())
            break;
    }
    return entry;
}

// The first value among the variables that choose the messages' language.
std::string PreferredLocale()
{
    const std::string listed = FirstListedLanguage();
    if (!listed.empty())
        return listed;
    // A variable set to an empty string counts as unset, so the next one decides.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return std::string();
}

// "en_GB.UTF-8@euro" -> "en-GB"; "C" and "POSIX" name no language.
std::string LanguageTag(std::string locale)
{
    // Cutting the suffix first lets "C.UTF-8" be recognised as "C" below; without a suffix the
    // whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return std::string();
    for (char& c : locale)
        if (c == '_')
            c = '-';
    return locale;
}
}

Versions::Versions()
    : applicationVersion("0.0.0.0"), applicationName("none"), engineVersion("3.0.2.0-100623-111458-"),
      platform(ReadPlatform()), deviceIdentifier("noidentifier")
{
}

Text Versions::ReadPlatform()
{
    utsname system;
    if (uname(&system) != 0 || system.machine[0] == '\0')
        return Text("noplatform");
    return Text(std::string("OSX-") + system.machine);
}

Text Versions::AllTogether() const
{
    Text all(applicationName);
    for (const Text* part : {&applicationVersion, &deviceIdentifier, &engineVersion, &platform})
        all.Add(":").Add(*part);
    return all;
}

Text Versions::LocaleGetLanguage()
{
    return Text(LanguageTag(PreferredLocale()));
}
}
