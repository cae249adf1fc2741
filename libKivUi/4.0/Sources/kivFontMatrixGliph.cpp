/*
 * Reads glyph entries of a font description from XML, strictly: the first malformed field ends the
 * parse with a message quoting it. A glyph parses its code and advance, then has each offset child
 * parse itself and stores the result under its index. Code and index go back through out
 * parameters, so the table's holder decides where an entry belongs.
 */
#include "kivFontMatrixGliph.h"

#include "kivText.h"
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The item without the blanks around it.
std::string Trimmed(const std::string& item)
{
    size_t first = 0, last = item.size();
    while (first < last && IsBlank(item[first]))
        ++first;
    while (last > first && IsBlank(item[last - 1]))
        --last;
    return item.substr(first, last - first);
}

bool ParseInteger(const std::string& item, long& value)
{
    const std::string digits = Trimmed(item);
    // Twelve characters cannot overflow a 64-bit strtol, so the range check below sees the real
    // value.
    if (digits.empty() || digits.size() > 12)
        return false;
    char* end = nullptr;
    value = std::strtol(digits.c_str(), &end, 10);
    // Stopping before the end means stray characters: "12x" is refused, and so is a lone "-".
    return *end == '\0' && value >= -kivFontMatrixGliph::kLimit && value <= kivFontMatrixGliph::kLimit;
}

bool ParseAdvance(const kivText& text, float& advance)
{
    const std::string number = Trimmed(text.c_text());
    if (number.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on overflow or underflow but does not clear it, so an old error would look
    // like a new one.
    errno = 0;
    const double value = std::strtod(number.c_str(), &end);
    // strtod also accepts "inf" and "nan", hence the isfinite test.
    if (*end != '\0' || errno != 0 || !std::isfinite(value) || std::fabs(value) > kivFontMatrixGliph::kLimit)
        return false;
    advance = static_cast<float>(value);
    return true;
}

kivText Field(const kivXmlChunk& parent, const char* name)
{
    return parent.chunkOf(name).toPureText();
}

// Returns false so that a parser can report and leave in one statement.
bool Fail(kivText& error, const char* what, const kivText& value)
{
    error.SetEmpty();
    error.AddFmt(what, value);
    return false;
}
}

// Reads exactly count integers separated by commas. Values before a bad item have already been
// written when it returns false.
bool kivFontMatrixGliph::ParseIntegers(const kivText& text, long* values, int count)
{
    const std::string all = text.c_text();
    size_t from = 0;
    for (int i = 0; i < count; ++i)
    {
        const size_t comma = all.find(',', from);
        const bool last = i == count - 1;
        // The last item must have no comma after it and the others must have one: "1,2,3" fails at
        // its third item when four are wanted, "1,2" at its first when one is.
        if (last != (comma == std::string::npos))
            return false;
        if (!ParseInteger(all.substr(from, last ? std::string::npos : comma - from), values[i]))
            return false;
        from = comma + 1;
    }
    return true;
}

bool kivFontMatrixGliphOffset::Parse(const kivXmlChunk& offset, long& index, kivText& error)
{
    const kivText indexText = Field(offset, "index");
    if (!kivFontMatrixGliph::ParseIntegers(indexText, &index, 1))
        return Fail(error, "offset index '%s' is no number", indexText);
    const kivText area = Field(offset, "copyarea");
    long a[4];
    // The text's right and bottom lie two below the stored edges, so the order test adds the two
    // as well: 10,20,17,30 is stored as 10,20,19,32, a width of 9, and a right of 8 with a left of
    // 10 still passes as an empty width.
    if (!kivFontMatrixGliph::ParseIntegers(area, a, 4) || a[2] + 2 < a[0] || a[3] + 2 < a[1])
        return Fail(error, "copy area '%s' is not left,top,right,bottom", area);
    const kivText position = Field(offset, "boxpos");
    long p[2];
    if (!kivFontMatrixGliph::ParseIntegers(position, p, 2))
        return Fail(error, "box position '%s' is not x,y", position);
    // The members change only once all the fields have been accepted.
    copyArea.set(static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1]), static_cast<int32_t>(a[2] + 2),
                 static_cast<int32_t>(a[3] + 2));
    boxPosition.set(static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]));
    return true;
}

bool kivFontMatrixGliph::Parse(const kivXmlChunk& gliph, long& code, kivText& error)
{
    const kivText codeText = Field(gliph, "code");
    if (!ParseIntegers(codeText, &code, 1))
        return Fail(error, "glyph code '%s' is no number", codeText);
    const kivText advanceText = Field(gliph, "advance");
    if (!ParseAdvance(advanceText, advance))
        return Fail(error, "glyph advance '%s' is no number in range", advanceText);
    kivXmlChunkEnumerator offsets;
    offsets.copy(gliph);
    offsets.start("offset");
    kivXmlChunk offset;
    while (offsets.next(&offset, nullptr))
    {
        kivFontMatrixGliphOffset variant;
        long index = 0;
        if (!variant.Parse(offset, index, error))
            return false;
        // An offset with an index out of range must still parse, but is then dropped. When an
        // index occurs twice, the later one wins.
        if (index >= 0 && index < kVariants)
            variants[index] = variant;
    }
    return true;
}
