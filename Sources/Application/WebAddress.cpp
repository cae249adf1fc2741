/*
 * Accepts an address when its whole text is valid UTF-8 and begins with one of two schemes in
 * upper or lower case.
 */
#include "Application/WebAddress.h"

#include <glib.h>

namespace VokeriApplication
{
namespace
{
bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    return g_ascii_strncasecmp(text.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}
}

bool IsWebAddress(const std::string& address)
{
    // Given the length, GLib also fails a zero byte inside the text.
    return g_utf8_validate(address.c_str(), static_cast<gssize>(address.size()), nullptr) &&
           (StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://"));
}
}
