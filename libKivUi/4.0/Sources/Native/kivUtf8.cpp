/*
 * Copies text as UTF-8, reading invalid UTF-8 as Latin-1; the caller frees the result with g_free.
 */
#include "kivUtf8.h"

#include <glib.h>

char* kivTextAsUtf8(const char* text)
{
    if (!text)
        return nullptr;
    if (g_utf8_validate(text, -1, nullptr))
        return g_strdup(text);
    return g_convert(text, -1, "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
}
