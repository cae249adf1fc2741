#pragma once
#include <cstdarg>
#include <string>

namespace Vokeri
{

// The engine's string: a byte string without an encoding. Lengths, positions and
// indexes count bytes and are 0-based. Operations described as working "up to the
// first NUL" stop at the first NUL byte; the others use the full length.
// Operations that change the text return it so calls chain; the ones that give a
// new text return it by value and leave this one unchanged.
class Text : public std::string
{
public:
    Text() = default;
    Text(char const* s);
    Text(std::string const& s);

    // Assigning and appending.
    Text& Set(char const* s);
    Text& Set(short value);
    Text& Set(long value);
    Text& Set(float value);
    Text& Set(Text const& other);
    Text& Set(Text const* other);
    Text& Set(std::string const& other);
    Text& Add(Text const& other);
    Text& Add(Text const* other);
    Text& Add(char const* s);
    Text& AddShort(short value);
    Text& AddLong(long value);
    Text& AddFloat(float value, char const* format);
    Text& CatText(Text const& other);
    Text& AddFmt(char const* format, Text const& value);
    Text& AddFmt(char const* format, Text const* value);
    Text& AddFmt(char const* format, char const* value);
    Text& AddFmtShort(char const* format, short value);
    Text& AddFmtLong(char const* format, long value);
    Text& AddFmtFloat(char const* format, float value);
    Text& SetStdFormat(char const* format, ...) __attribute__((format(printf, 2, 3)));
    Text& AddStdFormat(char const* format, ...) __attribute__((format(printf, 2, 3)));
    Text& SetRaw(long count, char const* bytes);
    Text& AddRaw(long count, char const* bytes);
    Text& SetChar(char ch);
    Text& AddChar(char ch);
    Text& Comma();
    Text& AddCRLF();
    Text& FillChar(char ch, long count);
    Text& AddRepeat(char ch, short count);
    Text& SetEmpty();
    Text& GrowText(long size);

    // Four-character codes, first character in the most significant byte.
    Text& SetAsSignature(unsigned long value, bool unused = true);
    Text& AddAsSignature(unsigned long value, bool unused = true);
    unsigned long GetAsSignature(bool unused = true) const;
    unsigned long ToSignature() const;
    Text& FromSignature(unsigned long value);

    // Hex: upper-case digits, high nibble first.
    Text& BinaryToHex(unsigned char const* bytes, unsigned long count);
    long HexToBinary(unsigned char* out, unsigned long size) const;

    // Numbers (up to the first NUL).
    long ToLong() const;
    short ToShort() const;
    float ToFloat() const;
    // Copies at most size - 1 bytes (255 when size is 0) and a NUL; returns the count copied.
    long ToString(char* buffer, long size) const;

    // Parts of the text.
    Text Left(long count) const;
    Text Right(long count) const;
    Text Middle(long start, long count) const;
    char LastChar() const;
    long Length() const;
    bool IsEmpty() const;
    char const* c_text() const;
    unsigned char const* c_bytes() const;

    // Changing the text in place.
    Text& Truncate(long count);
    Text& StripLast();
    Text& StripChars(char ch);
    Text& Substitute(char from, char to);
    Text& Filter(char const* allowed);
    Text& Insert(char ch, long position);
    Text& Insert(Text const& other, long position);
    Text& Lowercase();
    Text& Uppercase();
    Text& Title();

    // Items separated by one byte (up to the first NUL); a run of separators between
    // two items taken together counts as one boundary.
    long ItemsCount(char separator) const;
    Text& Items(long start, long count, char separator, Text& out) const;
    Text Items(long start, long count, char separator) const;
    Text Item(long index, char separator) const;
    Text LastItem(char separator) const;
    long WordsCount() const;
    Text Words(long start, long count) const;
    Text Word(long index, char unused = ' ') const;

    // Lines end at CR LF, a lone CR or a lone LF.
    long LinesCount() const;
    Text& Line(long index, Text& out) const;
    Text Line(long index) const;
    Text& Lines(long start, long count, Text& out) const;
    Text Lines(long start, long count) const;

    // Comparing and searching (up to the first NUL unless noted).
    bool IsEqual(Text const& other) const;
    bool IsEqual(char const* other) const;
    bool Similar(char const* other) const;
    bool Similar(Text const& other) const;
    bool SimilarCompare(char const* other) const;
    bool SimilarCompare(Text const& other) const;
    int AsciiOrder(char const* other) const;
    int AsciiOrder(Text const& other) const;
    bool Contains(char const* other) const;
    bool Contains(Text const& other) const;
    bool SimilarContains(char const* other) const;
    bool SimilarContains(Text const& other) const;
    bool StartWith(char const* other) const;
    bool StartWith(Text const& other) const;
    bool HasCharacter(char ch) const;
    long CountCharacter(char ch) const;
    bool FindSimilarItem(char const* list, long& index) const;
    bool FindSimilarItem(Text const& list, long& index) const;
    Text GetLineItemSimilar(char const* key, long column, char separator) const;
    Text GetLineItemSimilar(Text const& key, long column, char separator) const;
    Text GetBracketedItem(long index, char separator, char bracket) const;

    // Escaping for web-API request bodies and its inverse for server texts.
    Text& ToHtmlSafe(Text& out) const;
    Text& FromHtmlSafe(Text const& source);

    // XML element writers: "<name>value</name>", then CR LF when lineEnd is set. The
    // value's '&', '<' and '>' are written as entities, so any value reads back whole
    // through FromHtmlSafe; values without them are written unchanged.
    Text& AddXMLChunk(char const* name, char const* value, bool lineEnd);
    Text& AddXMLChunk(char const* name, Text const& value, bool lineEnd);
    Text& AddXMLChunk(char const* name, std::string const& value, bool lineEnd);
    Text& AddXMLChunkInt(char const* name, int value, bool lineEnd);
    // The bytes with '&', '<' and '>' as entities, as the element writers store contents.
    Text& AddEscaped(char const* value, size_t length);
    // The entity that stands for the byte in a stored content; null for a byte stored as it is.
    static char const* EntityFor(char ch);
    Text& AddXMLChunkFloat(char const* name, char const* format, float value, bool lineEnd);
    Text& AddXMLChunkHTMLSafe(char const* name, Text const& value, bool lineEnd);

    // Per-user folders, each ending with '/'; empty when there is none.
    Text& SetToDocumentsPath();
    Text& SetToPreferencesPath();
    Text& AddPathSeparator();

    // Files named by the text, and whole-file reading and writing.
    bool CreateFolder() const;
    bool PathExists() const;
    bool PathRemove() const;
    bool PathMove(Text const& to) const;
    // Replaces the file whole (through a temporary file and a rename; mode 0600).
    bool Save(Text const& path) const;
    bool Load(Text const& path);

private:
    Text& AddFormatList(char const* format, va_list arguments);
    Text& AddXMLElement(char const* name, char const* value, size_t length, bool lineEnd);
    size_t TextLength() const;
};

// Inline: writers test every byte they store.
inline char const* Text::EntityFor(char ch)
{
    switch (ch)
    {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return nullptr;
    }
}

}
