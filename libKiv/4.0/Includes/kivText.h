#pragma once
#include "kivObject.h"

#include <string>

// The framework's string: bytes without an encoding (zero bytes allowed inside), always
// followed by a terminating zero so c_text() is a valid C string. Letter case means the
// ASCII letters only. Operations without a named result return the text for chaining.
// Formatted pieces grow the text as needed; nothing is ever cut to a fixed area.
class kivText : public kivObject
{
public:
    kivText() = default;
    explicit kivText(const char* s);

    virtual kivText& Set(const char* s);
    virtual kivText& Set(short value);
    virtual kivText& Set(long value);
    virtual kivText& Set(float value);
    virtual kivText& Set(const kivText& other);
    virtual kivText& Set(const kivText* other);
    virtual kivText& Add(const kivText& other);
    virtual kivText& Add(const kivText* other);
    virtual kivText& Add(const char* s);
    virtual kivText& AddShort(short value);
    virtual kivText& AddLong(long value);
    virtual kivText& AddFloat(float value, const char* format);
    virtual kivText& CatText(const kivText& other);
    virtual kivText& AddFmt(const char* format, const kivText& value);
    virtual kivText& AddFmt(const char* format, const kivText* value);
    virtual kivText& AddFmt(const char* format, const char* value);
    virtual kivText& AddFmtShort(const char* format, short value);
    virtual kivText& AddFmtLong(const char* format, long value);
    virtual kivText& AddFmtFloat(const char* format, float value);
    virtual kivText& SetAsSignature(unsigned long code, bool flag);
    virtual kivText& AddAsSignature(unsigned long code, bool flag);
    virtual unsigned long GetAsSignature(bool flag) const;
    virtual kivText& SetRaw(long n, const char* p);
    virtual kivText& AddRaw(long n, const char* p);
    virtual kivText& SetChar(char ch);
    virtual kivText& AddChar(char ch);
    virtual kivText& FillChar(char ch, long n);
    virtual kivText& StripChars(char ch);
    virtual kivText& Truncate(long n);
    virtual kivText& AddCRLF();
    virtual kivText& AddSysCR();
    virtual kivText& BinaryToHex(const unsigned char* data, unsigned long n);
    virtual kivText Left(long n) const;
    virtual kivText Right(long n) const;
    virtual kivText Middle(long start, long count) const;
    virtual char LastChar() const;
    virtual long Length() const;
    virtual kivText& StripLast();
    virtual kivText Lines(long first, long count) const;
    virtual kivText Line(long n) const;
    virtual bool IsEqual(const kivText& other) const;
    virtual bool IsEqual(const char* s) const;
    virtual bool FindSimilarItem(const char* list, long& index) const;
    virtual bool FindSimilarItem(const kivText& list, long& index) const;
    virtual kivText& Substitute(char from, char to);
    virtual long LinesCount() const;
    virtual void Line(long n, kivText& out) const;
    virtual void Lines(long first, long count, kivText& out) const;
    virtual long ItemsCount(char separator) const;
    virtual kivText Items(long first, long count, char separator) const;
    virtual kivText Item(long n, char separator) const;
    virtual void Items(long first, long count, char separator, kivText& out) const;
    virtual long ToLong() const;
    virtual short ToShort() const;
    virtual float ToFloat() const;
    // Copies at most size - 1 characters and a terminating zero into a buffer of size
    // bytes (256 when size is 0); a negative size writes nothing.
    virtual void ToString(char* buffer, long size) const;
    virtual kivText& GrowText(long n);
    virtual long WordsCount() const;
    virtual kivText Words(long first, long count) const;
    virtual kivText Word(long n, char ignored) const;
    virtual kivText& SetEmpty();
    virtual kivText& Comma();
    virtual bool IsEmpty() const;
    virtual unsigned long ToSignature() const;
    virtual kivText& FromSignature(unsigned long code);

    const char* c_text() const { return text.c_str(); }
    kivText& Insert(char ch, long position);
    kivText& Insert(const kivText& other, long position);
    kivText LastItem(char separator) const;
    kivText& AddRepeat(char ch, short n);
    // Length byte then the characters, at most 255 of them; p must hold 256 bytes.
    void ToPString(unsigned char* p) const;
    kivText& FromPString(const unsigned char* p);
    unsigned long HexToBinary(unsigned char* out, unsigned long max) const;
    kivText& Lowercase();
    kivText& Uppercase();
    kivText& Filter(const kivText& allowed);
    bool HasCharacter(char ch) const;
    long CountCharacter(char ch) const;
    bool Contains(const char* s) const;
    bool Contains(const kivText& s) const;
    bool SimilarContains(const char* s) const;
    bool SimilarContains(const kivText& s) const;
    bool StartWith(const char* s) const;
    bool StartWith(const kivText& s) const;
    bool Similar(const char* s) const;
    bool Similar(const kivText& s) const;
    bool SimilarCompare(const char* s) const;
    bool SimilarCompare(const kivText& s) const;
    int AsciiOrder(const kivText& other) const;
    kivText GetBracketedItem(short n, char separator, char quote) const;
    kivText GetLineItemSimilar(const char* key, short item, char separator) const;

    // The system's printf.
    kivText& SetStdFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    kivText& AddStdFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The framework's own formatter (kivTextFormatter.h).
    kivText& SetFormat(const char* format, ...);
    kivText& Format(const char* format, ...);
    kivText& AddFormat(const char* format, ...);
    kivText& AddXMLChunk(const char* name, const kivText& value, bool lineEnd);
    kivText& AddXMLChunk(const char* name, const char* value, bool lineEnd);
    kivText& AddXMLChunkInt(const char* name, int value, bool lineEnd);

private:
    // Position after the line that starts at pos, past its one line end.
    size_t SkipLine(size_t pos) const;
    bool SimilarTo(const char* s, size_t n) const;
    bool SimilarContains(const char* s, size_t n) const;

    std::string text;
};
