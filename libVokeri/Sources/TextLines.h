#pragma once
#include "Text.h"

#include <string>

namespace Vokeri
{

// Walks the lines of a text once, front to back, in time linear in its length (the
// text type's Line(n) starts from the front on every call). A line ends at CR LF, a
// lone CR or a lone LF; a line break at the very end starts no further line.
// The text must outlive the walk.
class TextLines
{
public:
    explicit TextLines(const std::string& text);

    // The next line without its line end; false when none is left.
    bool Next(Text& line);

private:
    const std::string& text;
    std::string::size_type position = 0;
};

} // namespace Vokeri
