#pragma once

// Text bytes for GTK, Pango and the clipboard: a copy of UTF-8 as it stands, anything
// else read as Latin-1. Null for a null text; free the copy with g_free.
char* kivTextAsUtf8(const char* text);
