/*
 * Splits a text by moving one position forward: Next copies up to the nearest line break, then
 * steps past it.
 */
#include "TextLines.h"

namespace Vokeri
{

TextLines::TextLines(const std::string& text) : text(text)
{
}

bool TextLines::Next(Text& line)
{
    line.clear();
    if (position >= text.size())
        return false;
    std::string::size_type end = text.find_first_of("\r\n", position);
    if (end == std::string::npos)
        end = text.size();
    line.assign(text, position, end - position);
    position = end;
    if (position == text.size())
        return true;
    // In "a\r\nb" position goes from 1 to 3; in "a\rb" only to 2.
    const bool crlf = text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n';
    position += crlf ? 2 : 1;
    return true;
}

} // namespace Vokeri
