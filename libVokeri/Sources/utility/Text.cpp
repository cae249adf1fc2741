/*
 * Builds a byte string on std::string: formatted appending, slicing by separator and by line,
 * comparing without case, escaping, XML writing and simple file calls. Numbers set or added go
 * through AddStdFormat to AddFormatList, which does the buffer work. Code that measures with
 * TextLength or reads through c_str stops at the first NUL, while code that uses size() sees the
 * whole string, so the two can disagree on a text holding NULs. Methods that fill an `out` text
 * clear it before they read, so `out` must not be the text being read.
 */
#include "Text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "SystemFolders.h"
#include "WholeFile.h"
#include "Words.h"

namespace Vokeri
{

namespace
{
// Folds ASCII letters only and ignores the locale, so bytes from 0x80 up, such as the parts of a
// UTF-8 sequence, pass through unchanged.
char ToLowerAscii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

char ToUpperAscii(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Takes both lengths from the caller and gives NUL no special meaning; callers that want to stop
// at a NUL pass a length measured up to it.
bool SimilarBytes(char const* a, size_t lengthA, char const* b, size_t lengthB)
{
    if (lengthA != lengthB)
        return false;
    for (size_t i = 0; i < lengthA; ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    return true;
}

bool IsLineEnd(char ch)
{
    return ch == '\r' || ch == '\n';
}

// Position after the line end at `at` (CR LF counts as one).
size_t SkipLineEnd(std::string const& s, size_t at)
{
    if (s[at] == '\r' && at + 1 < s.size() && s[at + 1] == '\n')
        return at + 2;
    return at + 1;
}

// Returns the text's size when no line end follows, so callers test for that before calling
// SkipLineEnd, which reads the byte at its position.
size_t FindLineEnd(std::string const& s, size_t from)
{
    while (from < s.size() && !IsLineEnd(s[from]))
        ++from;
    return from;
}

// Position of the start of line `index`, or npos when the text ends before it.
size_t LineStart(std::string const& s, long index)
{
    size_t at = 0;
    for (; index > 0; --index)
    {
        at = FindLineEnd(s, at);
        if (at == s.size())
            return std::string::npos;
        at = SkipLineEnd(s, at);
    }
    return at;
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    // Any other character counts as the digit 0, so bad input is not reported to the caller.
    return 0;
}

// One signed 8-bit value of SimilarCompare's order: letters folded to upper case.
int FoldedSigned(char ch)
{
    // The cast makes bytes from 0x80 up negative: 0xC3 becomes -61 and sorts before ASCII and even
    // before the end of the text, which is 0. Folding to upper case puts '_' (0x5F) after the
    // letters; folding to lower case would put it before them.
    return static_cast<signed char>(ToUpperAscii(ch));
}

// Whether `mine` sorts after `other` in SimilarCompare's order, up to the first NUL.
bool SimilarAfter(char const* mine, char const* other)
{
    for (size_t i = 0;; ++i)
    {
        const int a = FoldedSigned(mine[i]);
        const int b = FoldedSigned(other[i]);
        if (a != b)
            return a > b;
        // Both bytes are equal here, so a zero means both texts ended together; equal texts do not
        // sort after each other, which keeps the order strict, as sorting needs.
        if (a == 0)
            return false;
    }
}

bool ContainsBytes(char const* text, char const* other, bool similar)
{
    const size_t length = std::strlen(text);
    const size_t otherLength = std::strlen(other);
    // An empty text contains nothing, not even an empty `other`, while a text with content
    // contains the empty one at position 0. Rejecting a longer `other` here also spares the scan.
    if (length == 0 || otherLength > length)
        return false;
    for (size_t at = 0; at + otherLength <= length; ++at)
        if (similar ? SimilarBytes(text + at, otherLength, other, otherLength)
                    : std::memcmp(text + at, other, otherLength) == 0)
            return true;
    return false;
}

// "<" name ">", or "</" name ">" when closing; the name measured once per element.
void AppendTag(std::string& out, bool closing, char const* name, size_t nameLength)
{
    out.append(closing ? "</" : "<", closing ? 2 : 1).append(name, nameLength).push_back('>');
}

struct Entity
{
    char const* name;
    char character;
};

// Names match exactly, case included. The table knows more names than EntityFor writes, and no
// entry has the character 0, which leaves 0 free to mean "unknown" in EntityCharacter.
const Entity kEntities[] = {
    {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}, {"aquot", '"'},
};

// The character of a named entity, or 0 when the name is not one of ours.
char EntityCharacter(char const* name, size_t length)
{
    for (const Entity& entity : kEntities)
        if (std::strlen(entity.name) == length && std::memcmp(entity.name, name, length) == 0)
            return entity.character;
    return 0;
}
}

Text::Text(char const* s) : std::string(s ? s : "")
{
}

Text::Text(std::string const& s) : std::string(s)
{
}

// Length up to the first NUL; smaller than size() when the text holds a NUL byte.
size_t Text::TextLength() const
{
    return std::strlen(c_str());
}

// ---- Assigning and appending ----

Text& Text::Set(char const* s)
{
    if (s)
        assign(s);
    else
        clear();
    return *this;
}

Text& Text::Set(short value)
{
    clear();
    return AddShort(value);
}

Text& Text::Set(long value)
{
    clear();
    return AddLong(value);
}

Text& Text::Set(float value)
{
    clear();
    // "%f" writes six decimals, so 1.5 becomes "1.500000"; AddFloat takes a format for other
    // layouts.
    return AddStdFormat("%f", static_cast<double>(value));
}

Text& Text::Set(Text const& other)
{
    assign(other);
    return *this;
}

// Null leaves the text as it was, unlike Set(char const*), where null empties it.
Text& Text::Set(Text const* other)
{
    if (other)
        assign(*other);
    return *this;
}

Text& Text::Set(std::string const& other)
{
    assign(other);
    return *this;
}

Text& Text::Add(Text const& other)
{
    append(other);
    return *this;
}

Text& Text::Add(Text const* other)
{
    // The pointer must not be null; only the char const* overload accepts null and then adds
    // nothing.
    return Add(*other);
}

Text& Text::Add(char const* s)
{
    if (s)
        append(s);
    return *this;
}

Text& Text::AddShort(short value)
{
    return AddStdFormat("%d", value);
}

Text& Text::AddLong(long value)
{
    return AddStdFormat("%ld", value);
}

Text& Text::AddFloat(float value, char const* format)
{
    return AddStdFormat(format, static_cast<double>(value));
}

Text& Text::CatText(Text const& other)
{
    return Add(other);
}

Text& Text::AddFmt(char const* format, Text const& value)
{
    // The format must hold one %s conversion and no other that takes an argument. The value is
    // passed as a C string, so it ends at its first NUL.
    return AddStdFormat(format, value.c_str());
}

Text& Text::AddFmt(char const* format, Text const* value)
{
    return AddFmt(format, *value);
}

Text& Text::AddFmt(char const* format, char const* value)
{
    if (!value)
        return *this;
    return AddStdFormat(format, value);
}

Text& Text::AddFmtShort(char const* format, short value)
{
    return AddStdFormat(format, value);
}

Text& Text::AddFmtLong(char const* format, long value)
{
    // The value is passed as a long, so the format needs an l modifier, as in "%ld"; AddFmtShort
    // passes an int and takes "%d".
    return AddStdFormat(format, value);
}

Text& Text::AddFmtFloat(char const* format, float value)
{
    return AddStdFormat(format, static_cast<double>(value));
}

Text& Text::SetStdFormat(char const* format, ...)
{
    // Cleared before the arguments are read, so none of them may point into this text.
    clear();
    va_list arguments;
    va_start(arguments, format);
    AddFormatList(format, arguments);
    va_end(arguments);
    return *this;
}

Text& Text::AddStdFormat(char const* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AddFormatList(format, arguments);
    va_end(arguments);
    return *this;
}

// Formats with bounded calls: a result longer than the first buffer is formatted
// again into one of the right size, so nothing is cut and nothing overflows.
Text& Text::AddFormatList(char const* format, va_list arguments)
{
    char probe[256];
    va_list again;
    // The first vsnprintf uses up `arguments`, so a second pass needs its own copy, taken
    // beforehand.
    va_copy(again, arguments);
    const int needed = std::vsnprintf(probe, sizeof probe, format, arguments);
    // vsnprintf returns the full length without the NUL. A result of 255 bytes still fits the
    // probe; one of 256 would lose its last byte to the NUL and takes the second path. Zero or a
    // negative error result appends nothing.
    if (needed > 0 && static_cast<size_t>(needed) < sizeof probe)
        append(probe, static_cast<size_t>(needed));
    else if (needed > 0)
    {
        const size_t at = size();
        // One byte more than the result gives vsnprintf room for its NUL, which the second resize
        // drops again. Growing may move the storage, so the arguments must not point into this
        // text.
        resize(at + static_cast<size_t>(needed) + 1);
        std::vsnprintf(&(*this)[at], static_cast<size_t>(needed) + 1, format, again);
        resize(at + static_cast<size_t>(needed));
    }
    va_end(again);
    return *this;
}

Text& Text::SetRaw(long count, char const* bytes)
{
    // Null bytes leave the old text in place, whereas a count of zero or less with valid bytes
    // empties it. The bytes must not lie in this text, since it is cleared before they are copied.
    if (!bytes)
        return *this;
    clear();
    return AddRaw(count, bytes);
}

Text& Text::AddRaw(long count, char const* bytes)
{
    // Copies by count, so NUL bytes are kept and `bytes` needs no terminator.
    if (bytes && count > 0)
        append(bytes, static_cast<size_t>(count));
    return *this;
}

Text& Text::SetChar(char ch)
{
    assign(1, ch);
    return *this;
}

Text& Text::AddChar(char ch)
{
    push_back(ch);
    return *this;
}

Text& Text::Comma()
{
    return AddChar(',');
}

Text& Text::AddCRLF()
{
    append("\r\n", 2);
    return *this;
}

Text& Text::FillChar(char ch, long count)
{
    clear();
    if (count > 0)
        append(static_cast<size_t>(count), ch);
    return *this;
}

Text& Text::AddRepeat(char ch, short count)
{
    if (count > 0)
        append(static_cast<size_t>(count), ch);
    return *this;
}

Text& Text::SetEmpty()
{
    clear();
    return *this;
}

// Does nothing: the string enlarges its storage by itself when bytes are appended.
Text& Text::GrowText(long)
{
    return *this;
}

// ---- Signatures ----

Text& Text::SetAsSignature(unsigned long value, bool unused)
{
    clear();
    return AddAsSignature(value, unused);
}

Text& Text::AddAsSignature(unsigned long value, bool)
{
    // Appends four bytes whatever the value, zeros included: 0x41420000 becomes "AB" followed by
    // two NULs, with a Length of 4.
    for (int shift = 24; shift >= 0; shift -= 8)
        push_back(static_cast<char>((value >> shift) & 0xFF));
    return *this;
}

unsigned long Text::GetAsSignature(bool) const
{
    unsigned long value = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        const unsigned char byte = i < size() ? static_cast<unsigned char>((*this)[i]) : 0;
        // A zero byte or the end of the text stops the reading and leaves the lower bytes zero, so
        // "AB" gives 0x41420000. Bytes after the fourth are ignored.
        if (byte == 0)
            break;
        value |= static_cast<unsigned long>(byte) << (24 - 8 * i);
    }
    return value;
}

unsigned long Text::ToSignature() const
{
    return GetAsSignature(true);
}

Text& Text::FromSignature(unsigned long value)
{
    return SetAsSignature(value, true);
}

// ---- Hex ----

Text& Text::BinaryToHex(unsigned char const* bytes, unsigned long count)
{
    static const char kDigits[] = "0123456789ABCDEF";
    clear();
    reserve(count * 2);
    for (unsigned long i = 0; i < count; ++i)
    {
        // The byte 0x3C gives index 3, then index 12, and so "3C".
        push_back(kDigits[bytes[i] >> 4]);
        push_back(kDigits[bytes[i] & 0x0F]);
    }
    return *this;
}

// Returns the number of whole bytes decoded, at most `size`. An odd last digit is still stored as
// a high nibble but not counted: "4A4" writes 0x4A and 0x40 and returns 1, so `out` needs room for
// that extra byte when `size` allows it.
long Text::HexToBinary(unsigned char* out, unsigned long size) const
{
    const size_t digits = TextLength();
    long counted = 0;
    for (unsigned long i = 0; i < size && 2 * i < digits; ++i)
    {
        out[i] = static_cast<unsigned char>(HexDigit((*this)[2 * i]) << 4);
        if (2 * i + 1 >= digits)
            break;
        out[i] = static_cast<unsigned char>(out[i] | HexDigit((*this)[2 * i + 1]));
        ++counted;
    }
    return counted;
}

// ---- Numbers ----

long Text::ToLong() const
{
    // atol skips leading white space and stops at the first character that is not part of the
    // number; a text without a number gives 0, the same as "0".
    return std::atol(c_str());
}

short Text::ToShort() const
{
    // The cast keeps only the low 16 bits of a larger number: "70000" becomes 4464.
    return static_cast<short>(std::atoi(c_str()));
}

float Text::ToFloat() const
{
    return static_cast<float>(std::atof(c_str()));
}

long Text::ToString(char* buffer, long size) const
{
    if (size < 0)
        return 0;
    // With a size of 0 the buffer must hold 256 bytes. One byte is kept for the NUL, so a size of
    // 1 stores just the NUL. The copy itself runs over NULs inside the text.
    const size_t capacity = size == 0 ? 256 : static_cast<size_t>(size);
    const size_t count = std::min(capacity - 1, this->size());
    std::memcpy(buffer, data(), count);
    buffer[count] = '\0';
    return static_cast<long>(count);
}

// ---- Parts of the text ----

Text Text::Left(long count) const
{
    // A negative count returns the whole text, unlike in Right, where it returns an empty one.
    if (count < 0 || static_cast<size_t>(count) >= size())
        return *this;
    return Text(substr(0, static_cast<size_t>(count)));
}

Text Text::Right(long count) const
{
    if (count <= 0)
        return Text();
    const size_t taken = std::min(static_cast<size_t>(count), size());
    return Text(substr(size() - taken));
}

Text Text::Middle(long start, long count) const
{
    const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    if (from >= size())
        return Text();
    // A negative count takes the rest of the text, and substr trims a count that runs past the
    // end. A negative start counts as 0.
    return Text(substr(from, count < 0 ? npos : static_cast<size_t>(count)));
}

char Text::LastChar() const
{
    return empty() ? 0 : back();
}

long Text::Length() const
{
    return static_cast<long>(size());
}

bool Text::IsEmpty() const
{
    return empty();
}

char const* Text::c_text() const
{
    return c_str();
}

unsigned char const* Text::c_bytes() const
{
    return reinterpret_cast<unsigned char const*>(c_str());
}

// ---- Changing in place ----

Text& Text::Truncate(long count)
{
    // Only shortens: a negative count or one beyond the end changes nothing, so resize never pads
    // with NULs.
    if (count >= 0 && static_cast<size_t>(count) < size())
        resize(static_cast<size_t>(count));
    return *this;
}

Text& Text::StripLast()
{
    if (!empty())
        pop_back();
    return *this;
}

Text& Text::StripChars(char ch)
{
    erase(std::remove(begin(), end(), ch), end());
    return *this;
}

Text& Text::Substitute(char from, char to)
{
    std::replace(begin(), end(), from, to);
    return *this;
}

Text& Text::Filter(char const* allowed)
{
    const size_t allowedLength = allowed ? std::strlen(allowed) : 0;
    erase(std::remove_if(begin(), end(), [&](char ch) { return std::memchr(allowed, ch, allowedLength) == nullptr; }),
          end());
    return *this;
}

Text& Text::Insert(char ch, long position)
{
    if (ch == '\0')
        return *this;
    // The position is clamped to the text: a negative one inserts at the front, one past the end
    // appends. Without this, insert would throw for a position beyond the size.
    insert(std::min(static_cast<size_t>(std::max(position, 0L)), size()), 1, ch);
    return *this;
}

Text& Text::Insert(Text const& other, long position)
{
    insert(std::min(static_cast<size_t>(std::max(position, 0L)), size()), other);
    return *this;
}

Text& Text::Lowercase()
{
    for (char& ch : *this)
        ch = ToLowerAscii(ch);
    return *this;
}

Text& Text::Uppercase()
{
    for (char& ch : *this)
        ch = ToUpperAscii(ch);
    return *this;
}

Text& Text::Title()
{
    // Upper case goes to the first byte of the whole text, not of each word: "hELLO wORLD" becomes
    // "Hello world".
    Lowercase();
    if (!empty())
        front() = ToUpperAscii(front());
    return *this;
}

// ---- Items ----

long Text::ItemsCount(char separator) const
{
    const size_t length = TextLength();
    if (length == 0)
        return 0;
    // Each separator counts, also those in a run or at the end: "a,,b" has three items and "a,"
    // has two, the last one empty.
    return 1 + static_cast<long>(std::count(data(), data() + length, separator));
}

Text& Text::Items(long start, long count, char separator, Text& out) const
{
    out.clear();
    if (start < 0)
        return out;
    const size_t length = TextLength();
    size_t at = 0;
    // Skipping steps over one separator at a time, so empty items count here: in "a,,b", item 1 is
    // empty and item 2 is "b", which agrees with ItemsCount.
    for (; start > 0 && at < length; --start)
    {
        const void* next = std::memchr(data() + at, separator, length - at);
        if (!next)
            return out;
        at = static_cast<size_t>(static_cast<char const*>(next) - data()) + 1;
    }
    if (start > 0 || count == 0 || at >= length)
        return out;
    if (count < 0)
        return out.Set(substr(at, length - at));

    // Taking several items treats a run of separators as one boundary: two items from the start of
    // "a,,b" give "a,,b". The separators between them are kept as they stand, and so are trailing
    // ones when the text ends before the count is reached: three items of "a,b," give "a,b,".
    const size_t first = at;
    for (;;)
    {
        while (at < length && (*this)[at] != separator)
            ++at;
        if (--count == 0 || at >= length)
            break;
        while (at < length && (*this)[at] == separator)
            ++at;
        if (at >= length)
            break;
    }
    return out.Set(substr(first, at - first));
}

Text Text::Items(long start, long count, char separator) const
{
    Text out;
    Items(start, count, separator, out);
    return out;
}

Text Text::Item(long index, char separator) const
{
    return Items(index, 1, separator);
}

Text Text::LastItem(char separator) const
{
    // An empty text has no items, so the index becomes -1, which Items answers with an empty text.
    return Item(ItemsCount(separator) - 1, separator);
}

long Text::WordsCount() const
{
    return ItemsCount(' ');
}

Text Text::Words(long start, long count) const
{
    return Items(start, count, ' ');
}

Text Text::Word(long index, char) const
{
    return Words(index, 1);
}

// ---- Lines ----

long Text::LinesCount() const
{
    if (empty())
        return 0;
    long count = 1;
    for (size_t at = FindLineEnd(*this, 0); at < size(); at = FindLineEnd(*this, at))
    {
        at = SkipLineEnd(*this, at);
        // A line end at the very end opens no further line: "a\r\nb\n" has two lines. An empty
        // line between two line ends does count.
        if (at < size())
            ++count;
    }
    return count;
}

Text& Text::Line(long index, Text& out) const
{
    out.clear();
    // A negative index or a line past the end gives an empty text, which looks the same as an
    // empty line; LinesCount tells them apart.
    const size_t start = index < 0 ? npos : LineStart(*this, index);
    if (start == npos)
        return out;
    return out.Set(substr(start, FindLineEnd(*this, start) - start));
}

Text Text::Line(long index) const
{
    Text out;
    Line(index, out);
    return out;
}

Text& Text::Lines(long start, long count, Text& out) const
{
    out.clear();
    const size_t first = start < 0 ? npos : LineStart(*this, start);
    if (first == npos || count == 0 || first >= size())
        return out;
    if (count < 0)
        return out.Set(substr(first));

    // Line ends between the lines stay as they are, and the last line loses its own: two lines of
    // "a\r\nb\nc" give "a\r\nb".
    size_t at = FindLineEnd(*this, first);
    while (--count != 0 && at < size())
        at = FindLineEnd(*this, SkipLineEnd(*this, at));
    return out.Set(substr(first, at - first));
}

Text Text::Lines(long start, long count) const
{
    Text out;
    Lines(start, count, out);
    return out;
}

// ---- Comparing and searching ----

bool Text::IsEqual(Text const& other) const
{
    // Compares every byte, past NULs too, whereas the char const* overload stops at the first NUL.
    return size() == other.size() && compare(other) == 0;
}

bool Text::IsEqual(char const* other) const
{
    return other && std::strcmp(c_str(), other) == 0;
}

bool Text::Similar(char const* other) const
{
    // Null counts as similar to any text here, while IsEqual and the searches answer false for it.
    if (!other)
        return true;
    return SimilarBytes(c_str(), TextLength(), other, std::strlen(other));
}

bool Text::Similar(Text const& other) const
{
    return Similar(other.c_str());
}

// True when this text sorts strictly after `other`, so swapping the two sides reverses an ordering
// built on it.
bool Text::SimilarCompare(char const* other) const
{
    if (!other)
        return false;
    return SimilarAfter(c_str(), other);
}

bool Text::SimilarCompare(Text const& other) const
{
    // Sorted names share long heads: equal words without a NUL compare equal folded
    // too, so they are passed eight bytes at a time, within both texts.
    const size_t common = std::min(size(), other.size());
    // The last bytes that do not fill a word, and a word that differs in any way, even only in
    // case, are left to SimilarAfter from `at` on. Everything before `at` is identical and free of
    // NULs, so the result is the same as comparing from the start.
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= common; at += sizeof(uint64_t))
    {
        const uint64_t mine = LoadWord(data() + at);
        if (mine != LoadWord(other.data() + at) || HasByte(mine, 0))
            break;
    }
    return SimilarAfter(c_str() + at, other.c_str() + at);
}

int Text::AsciiOrder(char const* other) const
{
    const int order = std::strcmp(c_str(), other ? other : "");
    // The sign is the reverse of strcmp's: "a" against "b" gives 1, because this text comes first.
    // A null `other` counts as empty.
    return order < 0 ? 1 : order > 0 ? -1 : 0;
}

int Text::AsciiOrder(Text const& other) const
{
    return AsciiOrder(other.c_str());
}

bool Text::Contains(char const* other) const
{
    return other && ContainsBytes(c_str(), other, false);
}

bool Text::Contains(Text const& other) const
{
    return Contains(other.c_str());
}

bool Text::SimilarContains(char const* other) const
{
    return other && ContainsBytes(c_str(), other, true);
}

bool Text::SimilarContains(Text const& other) const
{
    return SimilarContains(other.c_str());
}

bool Text::StartWith(char const* other) const
{
    if (!other)
        return false;
    const size_t otherLength = std::strlen(other);
    // The length test comes first so that memcmp stays inside this text. An empty `other` matches
    // every text, even an empty one, unlike in Contains.
    return otherLength <= TextLength() && std::memcmp(data(), other, otherLength) == 0;
}

bool Text::StartWith(Text const& other) const
{
    return StartWith(other.c_str());
}

bool Text::HasCharacter(char ch) const
{
    return ch != '\0' && std::memchr(data(), ch, TextLength()) != nullptr;
}

long Text::CountCharacter(char ch) const
{
    if (ch == '\0')
        return 0;
    return static_cast<long>(std::count(data(), data() + TextLength(), ch));
}

bool Text::FindSimilarItem(char const* list, long& index) const
{
    const Text items(list);
    // Searches from the last item back, so of several similar items the last one wins: "a" in
    // "A,b,a" gives 2. After a failed search `index` is 0, the same as for a match on the first
    // item, so callers must check the result.
    for (index = items.ItemsCount(','); index > 0;)
    {
        --index;
        const Text item = items.Item(index, ',');
        if (SimilarBytes(item.data(), item.size(), data(), size()))
            return true;
    }
    return false;
}

bool Text::FindSimilarItem(Text const& list, long& index) const
{
    return FindSimilarItem(list.c_str(), index);
}

Text Text::GetLineItemSimilar(char const* key, long column, char separator) const
{
    const long count = LinesCount();
    for (long i = 0; i < count; ++i)
    {
        const Text line = Line(i);
        // Without a key the first line is returned, whatever its items are.
        if (!key)
            return line;
        const Text item = line.Items(column, 1, separator);
        // A line with too few columns gives an empty item, which matches an empty key. The first
        // matching line wins, and an empty result means none matched.
        if (SimilarBytes(item.data(), item.size(), key, std::strlen(key)))
            return line;
    }
    return Text();
}

Text Text::GetLineItemSimilar(Text const& key, long column, char separator) const
{
    return GetLineItemSimilar(key.c_str(), column, separator);
}

// Separators inside brackets do not split: in `a,"b,c",d` with ',' and '"', item 1 is `b,c`. One
// character both opens and closes. An index that is negative or past the last item gives an empty
// text.
Text Text::GetBracketedItem(long index, char separator, char bracket) const
{
    const size_t length = TextLength();
    size_t at = 0;
    for (long item = 0; item <= index && at < length; ++item)
    {
        size_t valueStart = at;
        size_t valueEnd = at;
        while (at < length && (*this)[at] != separator && (*this)[at] != bracket)
            ++at;
        if (at < length && (*this)[at] == bracket)
        {
            // The value begins after the opening bracket, so anything before it in the item is
            // dropped; text between the closing bracket and the next separator is skipped too.
            // Without a closing bracket the value runs to the end of the text.
            valueStart = at + 1;
            const void* close = std::memchr(data() + valueStart, bracket, length - valueStart);
            valueEnd = close ? static_cast<size_t>(static_cast<char const*>(close) - data()) : length;
            at = valueEnd;
            while (at < length && (*this)[at] != separator)
                ++at;
        }
        else
            valueEnd = at;
        if (item == index)
            return Text(substr(valueStart, valueEnd - valueStart));
        ++at; // over the separator
    }
    return Text();
}

// ---- Escaping ----

Text& Text::ToHtmlSafe(Text& out) const
{
    out.clear();
    const size_t length = TextLength();
    for (size_t i = 0; i < length; ++i)
    {
        const char ch = (*this)[i];
        // The entity's '&' is itself percent-encoded as %26, so '<' becomes "%26lt;" and its
        // ampersand cannot be taken for a field separator in a form body.
        if (ch == '<')
            out.append("%26lt;");
        else if (ch == '>')
            out.append("%26gt;");
        else if (ch == '&')
            out.append("%26amp;");
        else if (ch == '"')
            out.append("%26quot;");
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
            out.push_back(ch);
        else
            out.AddStdFormat("%%%02X", static_cast<unsigned char>(ch));
    }
    return out;
}

Text& Text::FromHtmlSafe(Text const& source)
{
    // Decoded in place from the first '&' on: an entity only shrinks, so the write
    // position never passes the read position and nothing still to be read is
    // overwritten.
    if (&source == this)
        resize(TextLength());
    else
        assign(source.c_str());
    const size_t length = size();
    size_t written = find('&');
    if (written == npos)
        return *this;
    for (size_t i = written; i < length; ++i)
    {
        char& out = (*this)[written++];
        if ((*this)[i] != '&')
        {
            out = (*this)[i];
            continue;
        }
        size_t nameEnd = i + 1;
        // The name may have up to nine characters, which bounds the search after an ampersand that
        // starts no entity.
        while (nameEnd < length && (*this)[nameEnd] != ';' && nameEnd - i - 1 < 9)
            ++nameEnd;
        const char decoded =
            nameEnd < length && (*this)[nameEnd] == ';' ? EntityCharacter(data() + i + 1, nameEnd - i - 1) : 0;
        if (decoded == 0)
        {
            // An unknown or unfinished entity stays as text: only its '&' is written here, and the
            // loop copies the rest byte by byte.
            out = '&';
            continue;
        }
        out = decoded;
        // Reading goes on after the ';', so decoded output is not decoded again: "&amp;lt;"
        // becomes "&lt;", not "<".
        i = nameEnd;
    }
    resize(written);
    return *this;
}

// ---- XML element writers ----

Text& Text::AddXMLElement(char const* name, char const* value, size_t length, bool lineEnd)
{
    // The name must not be null and is written without escaping, so it has to be a valid element
    // name already; only the value goes through AddEscaped.
    const size_t nameLength = std::strlen(name);
    AppendTag(*this, false, name, nameLength);
    AddEscaped(value, length);
    AppendTag(*this, true, name, nameLength);
    return lineEnd ? AddCRLF() : *this;
}

Text& Text::AddEscaped(char const* value, size_t length)
{
    // Copied a run up to the next byte that needs an entity at a time; appended by
    // length, which is cheaper than appending a range of pointers.
    char const* run = value;
    char const* const stop = value + length;
    for (char const* at = value; at < stop; ++at)
    {
        char const* entity = EntityFor(*at);
        if (!entity)
            continue;
        // For "a<b" this appends "a" and "&lt;" and moves `run` to "b", which the append after the
        // loop adds. A value without special bytes is copied by that last append alone.
        append(run, static_cast<size_t>(at - run)).append(entity);
        run = at + 1;
    }
    append(run, static_cast<size_t>(stop - run));
    return *this;
}

Text& Text::AddXMLChunk(char const* name, char const* value, bool lineEnd)
{
    return AddXMLElement(name, value ? value : "", value ? std::strlen(value) : 0, lineEnd);
}

Text& Text::AddXMLChunk(char const* name, Text const& value, bool lineEnd)
{
    return AddXMLElement(name, value.data(), value.size(), lineEnd);
}

Text& Text::AddXMLChunk(char const* name, std::string const& value, bool lineEnd)
{
    // Goes through c_str, so the value ends at its first NUL, while the Text overload writes its
    // full size.
    return AddXMLChunk(name, value.c_str(), lineEnd);
}

Text& Text::AddXMLChunkInt(char const* name, int value, bool lineEnd)
{
    // The bytes of "<%s>%d</%s>", without a format pass per element.
    char digits[16];
    // A 32-bit int needs at most 11 characters, as in "-2147483648". to_chars writes no NUL, so
    // `number.ptr` marks the end of the digits.
    const std::to_chars_result number = std::to_chars(digits, digits + sizeof digits, value);
    const size_t nameLength = std::strlen(name);
    AppendTag(*this, false, name, nameLength);
    append(digits, number.ptr);
    AppendTag(*this, true, name, nameLength);
    return lineEnd ? AddCRLF() : *this;
}

Text& Text::AddXMLChunkFloat(char const* name, char const* format, float value, bool lineEnd)
{
    Text number;
    number.AddFmtFloat(format, value);
    return AddXMLChunk(name, number, lineEnd);
}

Text& Text::AddXMLChunkHTMLSafe(char const* name, Text const& value, bool lineEnd)
{
    Text safe;
    value.ToHtmlSafe(safe);
    // ToHtmlSafe leaves no '&', '<' or '>' in its result, so the escaping in AddXMLChunk does not
    // change it a second time.
    return AddXMLChunk(name, safe, lineEnd);
}

// ---- Paths and files ----

namespace
{
// A per-user folder, created when missing, as a path ending with '/'; empty on failure.
Text FolderPath(std::string const& folder)
{
    if (folder.empty() || !SystemFolders::EnsureFolder(folder))
        return Text();
    Text path(folder);
    if (path.back() != '/')
        path.AddPathSeparator();
    return path;
}
}

Text& Text::SetToDocumentsPath()
{
    return Set(FolderPath(SystemFolders::ApplicationSupportFolder()));
}

Text& Text::SetToPreferencesPath()
{
    return Set(FolderPath(SystemFolders::PreferencesFolder()));
}

Text& Text::AddPathSeparator()
{
    return AddChar('/');
}

bool Text::CreateFolder() const
{
    // Creates one level only, open to the owner alone; false also when the folder already exists
    // or its parent is missing.
    return mkdir(c_str(), 0700) == 0;
}

bool Text::PathExists() const
{
    // Tests for read permission, so a file that exists but cannot be read gives false.
    return access(c_str(), R_OK) == 0;
}

bool Text::PathRemove() const
{
    // unlink does not remove folders; a missing file is reported and gives false as well.
    if (unlink(c_str()) == 0)
        return true;
    std::printf("Remove %s error %d\n", c_str(), errno);
    return false;
}

bool Text::PathMove(Text const& to) const
{
    // rename replaces an existing file at the target and fails when the two paths lie on different
    // file systems.
    return rename(c_str(), to.c_str()) == 0;
}

bool Text::Save(Text const& path) const
{
    return WholeFile::Replace(path, data(), size());
}

bool Text::Load(Text const& path)
{
    return WholeFile::Read(path, *this);
}

}
