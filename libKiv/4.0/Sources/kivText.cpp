/*
 * Wraps a std::string of bytes with calls to edit, split, compare and format it. Editing calls
 * return the text itself so that they can be chained, while calls such as Left, Line and Item
 * return a new text. Lines end at CR, LF or CR LF and items at a single separator character; both
 * are numbered from 0, and a number past the end gives an empty text. The "Similar" calls ignore
 * the case of a-z by way of Upper. Formatting has two routes: the "Std" calls use the system's
 * printf through AppendV, the others use kivTextFormatter.
 */
#include "kivText.h"

#include "kivTextFormatter.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr long kDefaultStringSize = 256;

// Changes a-z only, whatever the locale, so bytes from 0x80 up, such as those of UTF-8 letters,
// stay as they are.
char Upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

char Lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// A character that is no hex digit counts as 0, so HexToBinary reads "G1" as 0x01.
int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 0;
}

bool IsLineEnd(char ch)
{
    return ch == '\r' || ch == '\n';
}

// Appends the system printf's output, growing the text to whatever it needs.
void AppendV(std::string& out, const char* format, va_list args)
{
    if (!format)
        return;
    va_list measure;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_copy(measure, args);
    int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Covers both a format error and an empty result; out stays unchanged.
    if (n <= 0)
        return;
    size_t at = out.size();
    // One byte extra for the zero that vsnprintf writes, cut off again below: "ab" plus "42" grows
    // to 5 bytes and ends at 4. The resize may move the text, so no argument may point into it.
    out.resize(at + static_cast<size_t>(n) + 1);
    std::vsnprintf(&out[at], static_cast<size_t>(n) + 1, format, args);
    out.resize(at + static_cast<size_t>(n));
}

void AppendOwnFormat(std::string& out, const char* format, va_list args)
{
    kivVaArguments arguments(args);
    kivTextFormatter::Append(out, format, arguments);
}
}

kivText::kivText(const char* s)
{
    Set(s);
}

kivText& kivText::Set(const char* s)
{
    // A null pointer gives an empty text.
    text.assign(s ? s : "");
    return *this;
}

kivText& kivText::Set(short value)
{
    SetEmpty();
    return AddShort(value);
}

kivText& kivText::Set(long value)
{
    SetEmpty();
    return AddLong(value);
}

kivText& kivText::Set(float value)
{
    SetEmpty();
    // "%f" writes six decimals: 1.5 becomes "1.500000".
    return AddStdFormat("%f", static_cast<double>(value));
}

kivText& kivText::Set(const kivText& other)
{
    text = other.text;
    return *this;
}

kivText& kivText::Set(const kivText* other)
{
    // Null leaves the text unchanged here, unlike a null C string, which empties it.
    return other ? Set(*other) : *this;
}

kivText& kivText::Add(const kivText& other)
{
    text += other.text;
    return *this;
}

kivText& kivText::Add(const kivText* other)
{
    return other ? Add(*other) : *this;
}

kivText& kivText::Add(const char* s)
{
    if (s)
        text += s;
    return *this;
}

kivText& kivText::AddShort(short value)
{
    return AddStdFormat("%d", value);
}

kivText& kivText::AddLong(long value)
{
    return AddStdFormat("%ld", value);
}

kivText& kivText::AddFloat(float value, const char* format)
{
    return AddFmtFloat(format, value);
}

kivText& kivText::CatText(const kivText& other)
{
    return Add(other);
}

kivText& kivText::AddFmt(const char* format, const kivText& value)
{
    return AddFmt(format, value.c_text());
}

kivText& kivText::AddFmt(const char* format, const kivText* value)
{
    return value ? AddFmt(format, value->c_text()) : *this;
}

kivText& kivText::AddFmt(const char* format, const char* value)
{
    // A null value adds nothing, not even the fixed parts of format, because printf must not be
    // given a null string.
    return value ? AddStdFormat(format, value) : *this;
}

kivText& kivText::AddFmtShort(const char* format, short value)
{
    return AddStdFormat(format, value);
}

kivText& kivText::AddFmtLong(const char* format, long value)
{
    // The value is passed as a long, so the format needs "%ld" or another long conversion.
    return AddStdFormat(format, value);
}

kivText& kivText::AddFmtFloat(const char* format, float value)
{
    return AddStdFormat(format, static_cast<double>(value));
}

kivText& kivText::SetAsSignature(unsigned long code, bool flag)
{
    SetEmpty();
    return AddAsSignature(code, flag);
}

kivText& kivText::AddAsSignature(unsigned long code, bool)
{
    // Writes the highest byte first, so 0x41424344 becomes "ABCD". Four bytes are always added,
    // zero bytes included.
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((code >> shift) & 0xFF);
    return *this;
}

unsigned long kivText::GetAsSignature(bool) const
{
    unsigned long code = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        char ch = i < text.size() ? text[i] : 0;
        // A short text is filled up with zero bytes on the right: "AB" gives 0x4142, shifted by 16
        // to 0x41420000.
        if (ch == 0)
            return code << (8 * (4 - i));
        code = (code << 8) | static_cast<unsigned char>(ch);
    }
    return code;
}

kivText& kivText::SetRaw(long n, const char* p)
{
    // A null p leaves the text as it was. Otherwise the text is cleared before the copy, so p must
    // not point into it.
    if (p)
        text.clear();
    return AddRaw(n, p);
}

kivText& kivText::AddRaw(long n, const char* p)
{
    if (p && n > 0)
        text.append(p, static_cast<size_t>(n));
    return *this;
}

kivText& kivText::SetChar(char ch)
{
    text.assign(1, ch);
    return *this;
}

kivText& kivText::AddChar(char ch)
{
    text += ch;
    return *this;
}

kivText& kivText::FillChar(char ch, long n)
{
    // A count of 0 or less empties the text.
    text.assign(n > 0 ? static_cast<size_t>(n) : 0, ch);
    return *this;
}

kivText& kivText::StripChars(char ch)
{
    std::string kept;
    for (char c : text)
        if (c != ch)
            kept += c;
    text.swap(kept);
    return *this;
}

kivText& kivText::Truncate(long n)
{
    // Only ever shortens; a negative n empties the text.
    if (n < Length())
        text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return *this;
}

kivText& kivText::AddCRLF()
{
    return Add("\r\n");
}

kivText& kivText::AddSysCR()
{
    return Add("\r");
}

kivText& kivText::BinaryToHex(const unsigned char* data, unsigned long n)
{
    static const char kDigits[] = "0123456789ABCDEF";
    text.clear();
    for (unsigned long i = 0; data && i < n; ++i)
    {
        // The high half of the byte comes first: 0x3F becomes "3F".
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0x0F];
    }
    return *this;
}

kivText kivText::Left(long n) const
{
    return Middle(0, n);
}

kivText kivText::Right(long n) const
{
    if (n >= Length())
        return *this;
    return Middle(Length() - n, n);
}

// A negative start counts as 0; a start at or past the end gives an empty text.
kivText kivText::Middle(long start, long count) const
{
    kivText piece;
    if (start < 0)
        start = 0;
    if (start >= Length() || count <= 0)
        return piece;
    // substr stops at the end by itself: Middle(3, 99) of "abcde" is "de".
    piece.text = text.substr(static_cast<size_t>(start), static_cast<size_t>(count));
    return piece;
}

char kivText::LastChar() const
{
    return text.empty() ? 0 : text.back();
}

long kivText::Length() const
{
    return static_cast<long>(text.size());
}

kivText& kivText::StripLast()
{
    // pop_back on an empty string is undefined, hence the test.
    if (!text.empty())
        text.pop_back();
    return *this;
}

kivText kivText::Lines(long first, long count) const
{
    kivText out;
    Lines(first, count, out);
    return out;
}

kivText kivText::Line(long n) const
{
    kivText out;
    Line(n, out);
    return out;
}

bool kivText::IsEqual(const kivText& other) const
{
    return text == other.text;
}

bool kivText::IsEqual(const char* s) const
{
    // strcmp stops at the first zero byte, so what follows one is not compared, unlike in the
    // overload above.
    return s && std::strcmp(c_text(), s) == 0;
}

bool kivText::FindSimilarItem(const char* list, long& index) const
{
    return FindSimilarItem(kivText(list), index);
}

// Searches from the last item to the first, so the last of several matches wins.
bool kivText::FindSimilarItem(const kivText& list, long& index) const
{
    for (long i = list.ItemsCount(',') - 1; i >= 0; --i)
    {
        // Items are compared as they stand, without trimming: "jpg, png" has the item " png",
        // which "png" does not match.
        if (list.Item(i, ',').Similar(*this))
        {
            index = i;
            return true;
        }
    }
    // A match on the first item gives 0 as well, so only the return value tells the two apart.
    index = 0;
    return false;
}

kivText& kivText::Substitute(char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
    return *this;
}

size_t kivText::SkipLine(size_t pos) const
{
    while (pos < text.size() && !IsLineEnd(text[pos]))
        ++pos;
    if (pos >= text.size())
        return pos;
    // CR LF counts as one line end: in "a\r\nb" the next line starts at 3. CR or LF alone ends a
    // line too, so "\n\n" is two line ends.
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

long kivText::LinesCount() const
{
    long count = 0;
    // A line end at the very end opens no further line: "a\r\nb\r\n" has 2 lines.
    for (size_t pos = 0; pos < text.size(); pos = SkipLine(pos))
        ++count;
    return count;
}

void kivText::Line(long n, kivText& out) const
{
    Lines(n, 1, out);
}

void kivText::Lines(long first, long count, kivText& out) const
{
    // out is cleared before the text is read, so it must not be this same object.
    out.SetEmpty();
    size_t pos = 0;
    for (long i = 0; i < first; ++i)
    {
        // Running out of text while skipping leaves out empty, so a line number past the last one
        // gives an empty text.
        pos = SkipLine(pos);
        if (pos >= text.size())
            return;
    }
    size_t start = pos;
    size_t end = pos;
    for (long i = 0; i < count && pos < text.size(); ++i)
    {
        end = pos;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        pos = SkipLine(pos);
    }
    out.text = text.substr(start, end - start);
}

long kivText::ItemsCount(char separator) const
{
    // Each separator starts a new item, even an empty one: "a,,b" has 3 items and "a," has 2. An
    // empty text has none.
    return text.empty() ? 0 : 1 + CountCharacter(separator);
}

kivText kivText::Items(long first, long count, char separator) const
{
    kivText out;
    Items(first, count, separator, out);
    return out;
}

kivText kivText::Item(long n, char separator) const
{
    return Items(n, 1, separator);
}

// A single item is exact; a range keeps the separators between its items, a run of
// separators inside it read as one ("a,,b,c": items 0-1 are "a,,b").
void kivText::Items(long first, long count, char separator, kivText& out) const
{
    // As in Lines, out must be a different object from this text.
    out.SetEmpty();
    const size_t n = text.size();
    size_t pos = 0;
    for (long i = 0; i < first && n != 0; ++i)
    {
        while (pos < n && text[pos] != separator)
            ++pos;
        if (pos >= n)
            return;
        // Steps over one separator at a time, so empty items keep their numbers: in "a,,b" item 1
        // is empty and item 2 is "b".
        ++pos;
    }
    if (count <= 0)
        return;
    size_t start = pos;
    size_t end = pos;
    for (long left = count;;)
    {
        while (pos < n && text[pos] != separator)
            ++pos;
        end = pos;
        // Leaves before passing the next separator, so the piece ends with its last item.
        if (--left <= 0 || pos >= n)
            break;
        while (pos < n && text[pos] == separator)
            ++pos;
    }
    out.text = text.substr(start, end - start);
}

long kivText::ToLong() const
{
    // Reads leading digits and stops at the first other character; a text without a number gives
    // 0.
    return std::atol(c_text());
}

short kivText::ToShort() const
{
    return static_cast<short>(std::atoi(c_text()));
}

float kivText::ToFloat() const
{
    return static_cast<float>(std::atof(c_text()));
}

void kivText::ToString(char* buffer, long size) const
{
    // A size of 0 stands for the default, so the buffer must then hold 256 bytes.
    if (size == 0)
        size = kDefaultStringSize;
    if (!buffer || size < 0)
        return;
    // Keeps one byte for the terminating zero: with size 4, "abcdef" is stored as "abc".
    size_t n = text.size() < static_cast<size_t>(size) ? text.size() : static_cast<size_t>(size) - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

// There is nothing to do, since std::string makes room by itself as text is added.
kivText& kivText::GrowText(long)
{
    return *this;
}

long kivText::WordsCount() const
{
    // Every single space separates, so two spaces in a row count as an empty word between them.
    return ItemsCount(' ');
}

kivText kivText::Words(long first, long count) const
{
    return Items(first, count, ' ');
}

kivText kivText::Word(long n, char) const
{
    return Words(n, 1);
}

kivText& kivText::SetEmpty()
{
    text.clear();
    return *this;
}

kivText& kivText::Comma()
{
    return AddChar(',');
}

bool kivText::IsEmpty() const
{
    return text.empty();
}

unsigned long kivText::ToSignature() const
{
    return GetAsSignature(true);
}

kivText& kivText::FromSignature(unsigned long code)
{
    return SetAsSignature(code, true);
}

// A position past the end appends; a negative one inserts at the start.
kivText& kivText::Insert(char ch, long position)
{
    // A zero byte is not inserted, as it would cut the text short for anyone who reads c_text.
    if (ch == 0)
        return *this;
    return Insert(kivText().SetChar(ch), position);
}

kivText& kivText::Insert(const kivText& other, long position)
{
    if (position < 0)
        position = 0;
    // std::string throws for a position past its end, so the position is limited first.
    if (position > Length())
        position = Length();
    text.insert(static_cast<size_t>(position), other.text);
    return *this;
}

kivText kivText::LastItem(char separator) const
{
    // On an empty text this asks for item -1, which Items answers with an empty text.
    return Item(ItemsCount(separator) - 1, separator);
}

kivText& kivText::AddRepeat(char ch, short n)
{
    if (n > 0)
        text.append(static_cast<size_t>(n), ch);
    return *this;
}

// Writes a length byte followed by the characters, with no terminating zero. The length must fit
// in one byte, so at most 255 characters are copied and p needs room for up to 256 bytes.
void kivText::ToPString(unsigned char* p) const
{
    if (!p)
        return;
    size_t n = text.size() > 255 ? 255 : text.size();
    p[0] = static_cast<unsigned char>(n);
    std::memcpy(p + 1, text.data(), n);
}

kivText& kivText::FromPString(const unsigned char* p)
{
    if (p)
        text.assign(reinterpret_cast<const char*>(p + 1), p[0]);
    return *this;
}

unsigned long kivText::HexToBinary(unsigned char* out, unsigned long max) const
{
    unsigned long stored = 0;
    // Takes digits in pairs and stops at max. A single digit left at the end is ignored: "A1B"
    // stores just 0xA1.
    for (size_t i = 0; out && stored < max && i + 1 < text.size(); i += 2)
        out[stored++] = static_cast<unsigned char>(HexValue(text[i]) << 4 | HexValue(text[i + 1]));
    return stored;
}

kivText& kivText::Lowercase()
{
    for (char& c : text)
        c = Lower(c);
    return *this;
}

kivText& kivText::Uppercase()
{
    for (char& c : text)
        c = Upper(c);
    return *this;
}

// Keeps the characters that occur in allowed, in their old order; an empty allowed empties the
// text.
kivText& kivText::Filter(const kivText& allowed)
{
    std::string kept;
    for (char c : text)
        if (allowed.HasCharacter(c))
            kept += c;
    text.swap(kept);
    return *this;
}

bool kivText::HasCharacter(char ch) const
{
    return text.find(ch) != std::string::npos;
}

long kivText::CountCharacter(char ch) const
{
    long count = 0;
    for (char c : text)
        count += c == ch;
    return count;
}

bool kivText::Contains(const char* s) const
{
    // An empty text contains nothing, not even an empty string, while a text with characters does
    // contain an empty one.
    return s && !text.empty() && text.find(s) != std::string::npos;
}

bool kivText::Contains(const kivText& s) const
{
    return !text.empty() && text.find(s.text) != std::string::npos;
}

bool kivText::SimilarContains(const char* s) const
{
    return s && SimilarContains(s, std::strlen(s));
}

bool kivText::SimilarContains(const kivText& s) const
{
    return SimilarContains(s.text.data(), s.text.size());
}

bool kivText::SimilarContains(const char* s, size_t n) const
{
    // This test also makes sure that the window below fits in the text at least once.
    if (text.empty() || n > text.size())
        return false;
    for (size_t at = 0; at + n <= text.size(); ++at)
    {
        size_t i = 0;
        // With n at 0 this ends at once, so an empty s is found in any text that is not empty.
        while (i < n && Upper(text[at + i]) == Upper(s[i]))
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

bool kivText::StartWith(const char* s) const
{
    return s && text.compare(0, std::strlen(s), s) == 0;
}

bool kivText::StartWith(const kivText& s) const
{
    return s.text.size() <= text.size() && text.compare(0, s.text.size(), s.text) == 0;
}

bool kivText::Similar(const char* s) const
{
    // A null s matches any text, unlike in IsEqual, where null never matches.
    return !s || SimilarTo(s, std::strlen(s));
}

bool kivText::Similar(const kivText& s) const
{
    return SimilarTo(s.text.data(), s.text.size());
}

bool kivText::SimilarTo(const char* s, size_t n) const
{
    // The lengths must agree, so a prefix is not similar to the longer text.
    if (n != text.size())
        return false;
    for (size_t i = 0; i < n; ++i)
        if (Upper(text[i]) != Upper(s[i]))
            return false;
    return true;
}

// Byte by byte with a-z read as A-Z and each byte as a signed value, the terminating
// zero included: a text sorts after its prefixes, and bytes from 0x80 before the end.
bool kivText::SimilarCompare(const char* s) const
{
    if (!s)
        return false;
    for (const char* t = c_text();; ++t, ++s)
    {
        signed char a = static_cast<signed char>(Upper(*t));
        signed char b = static_cast<signed char>(Upper(*s));
        // True only when this text sorts after s; equal texts give false, so this works as a
        // strict order.
        if (a != b)
            return a > b;
        if (a == 0)
            return false;
    }
}

bool kivText::SimilarCompare(const kivText& s) const
{
    return SimilarCompare(s.c_text());
}

int kivText::AsciiOrder(const kivText& other) const
{
    // The other text comes first in the comparison, so the result is 1 when other sorts after this
    // text: "a" against "b" gives 1, and equal texts give 0.
    int order = std::strcmp(other.c_text(), c_text());
    return order > 0 ? 1 : order < 0 ? -1 : 0;
}

// Items split by separator; an item that begins with the quote runs to the next quote
// (separators inside it included) and comes back without its quotes.
kivText kivText::GetBracketedItem(short n, char separator, char quote) const
{
    const size_t size = text.size();
    if (n < 0)
        return kivText();
    size_t pos = 0;
    for (short index = 0;; ++index)
    {
        size_t start = pos;
        size_t end;
        if (pos < size && text[pos] == quote)
        {
            // The item begins after the opening quote. In a,"b,c",d item 1 starts at 3 and ends at
            // 6, giving b,c.
            start = pos + 1;
            end = text.find(quote, start);
            // A quote that is never closed makes the item run to the end of the text.
            if (end == std::string::npos)
                end = size;
            pos = end < size ? end + 1 : size;
        }
        else
        {
            end = text.find(separator, pos);
            if (end == std::string::npos)
                end = size;
            pos = end;
        }
        if (index == n)
            return Middle(static_cast<long>(start), static_cast<long>(end - start));
        // Anything between a closing quote and the next separator is skipped. When no separator is
        // left there are too few items, and the result is empty, just as for an empty item.
        pos = text.find(separator, pos);
        if (pos == std::string::npos)
            return kivText();
        ++pos;
    }
}

kivText kivText::GetLineItemSimilar(const char* key, short item, char separator) const
{
    for (long i = 0, lines = LinesCount(); i < lines; ++i)
    {
        // Line counts from the start of the text each time, so the cost rises steeply with the
        // number of lines. The first line whose item matches is returned whole, not just the item.
        kivText line = Line(i);
        if (line.Item(item, separator).Similar(key))
            return line;
    }
    return kivText();
}

kivText& kivText::SetStdFormat(const char* format, ...)
{
    // The text is emptied before the arguments are read, so none of them may point into this text.
    text.clear();
    va_list args;
    va_start(args, format);
    AppendV(text, format, args);
    va_end(args);
    return *this;
}

kivText& kivText::AddStdFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendV(text, format, args);
    va_end(args);
    return *this;
}

kivText& kivText::SetFormat(const char* format, ...)
{
    text.clear();
    va_list args;
    va_start(args, format);
    AppendOwnFormat(text, format, args);
    va_end(args);
    return *this;
}

kivText& kivText::Format(const char* format, ...)
{
    text.clear();
    va_list args;
    va_start(args, format);
    AppendOwnFormat(text, format, args);
    va_end(args);
    return *this;
}

kivText& kivText::AddFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendOwnFormat(text, format, args);
    va_end(args);
    return *this;
}

kivText& kivText::AddXMLChunk(const char* name, const kivText& value, bool lineEnd)
{
    // "%t" takes a pointer to a kivText and belongs to kivTextFormatter, so this format must not
    // go through AddStdFormat. The name is passed twice, for the opening and the closing tag.
    AddFormat("<%s>%t</%s>", name, &value, name);
    return lineEnd ? AddCRLF() : *this;
}

kivText& kivText::AddXMLChunk(const char* name, const char* value, bool lineEnd)
{
    AddFormat("<%s>%s</%s>", name, value, name);
    return lineEnd ? AddCRLF() : *this;
}

kivText& kivText::AddXMLChunkInt(const char* name, int value, bool lineEnd)
{
    AddFormat("<%s>%d</%s>", name, value, name);
    return lineEnd ? AddCRLF() : *this;
}
