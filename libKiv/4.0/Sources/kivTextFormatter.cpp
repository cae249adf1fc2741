/*
 * Expands a printf-like format into a std::string, with its own set of conversions.
 * kivTextFormatter::Append copies plain characters; where a conversion starts, ReadSpecification
 * parses flags and width, then AppendConversion fetches the value and writes it. Values come
 * through kivFormatArguments in the order of the format, a '*' width before its value, and
 * kivVaArguments supplies them from a va_list. The two buffer functions at the end cut the result
 * to a fixed size.
 */
#include "kivTextFormatter.h"

#include "kivText.h"

#include <cstdint>
#include <cstring>

namespace
{
// Callers of the buffer functions must supply at least this many bytes: up to 255 characters and
// the terminating zero.
constexpr size_t kAreaSize = 256;

struct Specification
{
    bool left = false;
    char pad = ' ';
    long width = 0;
    bool wide = false;
};

std::string Digits(unsigned long long value, unsigned base, bool upper)
{
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[64];
    size_t n = 0;
    // The body runs once even for 0, which therefore yields "0". Digits come out lowest first: 26
    // in base 16 stores 'a', then '1', and the second loop turns them into "1a".
    do
    {
        reversed[n++] = symbols[value % base];
        value /= base;
    } while (value != 0);
    std::string digits;
    while (n > 0)
        digits += reversed[--n];
    return digits;
}

// Pads digits to the width (the sign counts towards it), then puts the sign in front of
// everything: "-   42" and "-00042" in a width of 6.
void AppendNumber(std::string& out, const std::string& digits, bool negative, const Specification& spec)
{
    long used = static_cast<long>(digits.size()) + (negative ? 1 : 0);
    long fill = spec.width > used ? spec.width - used : 0;
    if (negative)
        out += '-';
    // Left alignment fills with spaces whatever pad says, since zeros on the right would change
    // the number.
    if (spec.left)
    {
        out += digits;
        out.append(fill, ' ');
        return;
    }
    out.append(fill, spec.pad);
    out += digits;
}

void AppendPadded(std::string& out, const char* s, size_t n, const Specification& spec)
{
    // The comparison is signed, so a negative width from '*' gives no fill instead of a huge
    // unsigned one. Text longer than the width is not cut.
    size_t fill = spec.width > static_cast<long>(n) ? spec.width - n : 0;
    if (!spec.left)
        out.append(fill, ' ');
    out.append(s, n);
    if (spec.left)
        out.append(fill, ' ');
}

// Each value goes through the unsigned type of its own size, so a negative int is not
// sign-extended: with a 32-bit int, -1 prints as ffffffff under 'x'.
unsigned long long ReadUnsigned(kivFormatArguments& args, bool wide)
{
    if (wide)
        return static_cast<unsigned long>(args.Long());
    return static_cast<unsigned>(args.Int());
}

void AppendSigned(std::string& out, kivFormatArguments& args, const Specification& spec)
{
    long long value = spec.wide ? args.Long() : args.Int();
    // Negating in unsigned arithmetic also works for the most negative long, which has no positive
    // counterpart in its own type.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    AppendNumber(out, Digits(magnitude, 10, false), value < 0, spec);
}

void AppendPointer(std::string& out, kivFormatArguments& args, Specification spec)
{
    std::string digits = Digits(reinterpret_cast<uintptr_t>(args.Pointer()), 16, true);
    // Zeros bring the digits to eight before the width applies, so 0x1A2B prints as 00001A2B.
    if (digits.size() < 8)
        digits.insert(0, 8 - digits.size(), '0');
    AppendNumber(out, digits, false, spec);
}

void AppendAddress(std::string& out, unsigned long long value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        out += Digits((value >> shift) & 0xFF, 10, false);
        if (shift != 0)
            out += '.';
    }
}

// Takes the low 32 bits as four characters, highest byte first, with '_' for a zero byte:
// 0x41420043 gives AB_C.
void AppendCode(std::string& out, unsigned long long value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        char ch = static_cast<char>((value >> shift) & 0xFF);
        out += ch == 0 ? '_' : ch;
    }
}

// No floating-point conversion: the low 32 bits of the double's bit pattern are printed
// as an unsigned number, followed by a marker that says so.
void AppendFloat(std::string& out, kivFormatArguments& args, const Specification& spec)
{
    // The double must be fetched as a double, or the next conversion would read the wrong
    // argument.
    double value = args.Double();
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendNumber(out, Digits(bits & 0xFFFFFFFFu, 10, false), false, spec);
    out += "kivtext_float_unsupported";
}

void AppendString(std::string& out, const char* s, const Specification& spec)
{
    if (!s)
        s = "(null)";
    AppendPadded(out, s, std::strlen(s), spec);
}

void AppendText(std::string& out, const kivText* t, const Specification& spec)
{
    if (!t)
    {
        AppendString(out, nullptr, spec);
        return;
    }
    AppendPadded(out, t->c_text(), static_cast<size_t>(t->Length()), spec);
}

void AppendConversion(std::string& out, char conversion, kivFormatArguments& args, const Specification& spec)
{
    switch (conversion)
    {
    case 'c':
    {
        char ch = static_cast<char>(ReadUnsigned(args, spec.wide) & 0xFF);
        if (ch != 0)
            out += ch;
        return;
    }
    case 'd':
        return AppendSigned(out, args, spec);
    case 'x':
        return AppendNumber(out, Digits(ReadUnsigned(args, spec.wide), 16, false), false, spec);
    case 'X':
        return AppendNumber(out, Digits(ReadUnsigned(args, spec.wide), 16, true), false, spec);
    case 'o':
        return AppendNumber(out, Digits(ReadUnsigned(args, spec.wide), 8, false), false, spec);
    case 'p':
        return AppendPointer(out, args, spec);
    case 's':
        return AppendString(out, args.String(), spec);
    case 't':
        return AppendText(out, args.Text(), spec);
    case 'I':
        return AppendAddress(out, ReadUnsigned(args, spec.wide));
    case 'k':
        return AppendCode(out, ReadUnsigned(args, spec.wide));
    case 'f':
        return AppendFloat(out, args, spec);
    default:
        // Any character without a case of its own, 'u' included, prints an unsigned decimal and so
        // consumes an argument.
        return AppendNumber(out, Digits(ReadUnsigned(args, spec.wide), 10, false), false, spec);
    }
}

// Reads "[-][*|digits][l|L]" from p; returns the position of the conversion character.
const char* ReadSpecification(const char* p, kivFormatArguments& args, Specification& spec)
{
    if (*p == '-')
    {
        spec.left = true;
        ++p;
    }
    if (*p == '*')
    {
        spec.width = args.Int();
        ++p;
    }
    else if (*p >= '0' && *p <= '9')
    {
        // A leading 0 selects zero fill and still counts as a digit: "05" gives pad '0' and width
        // 5.
        if (*p == '0')
            spec.pad = '0';
        // Past kMaxWidth the remaining digits are skipped without being added, so a long run of
        // them cannot overflow width.
        for (; *p >= '0' && *p <= '9'; ++p)
            spec.width = spec.width > kivTextFormatter::kMaxWidth ? spec.width : spec.width * 10 + (*p - '0');
    }
    if (spec.width > kivTextFormatter::kMaxWidth)
        spec.width = kivTextFormatter::kMaxWidth;
    if (*p == 'l' || *p == 'L')
    {
        spec.wide = true;
        ++p;
    }
    return p;
}
}

kivVaArguments::kivVaArguments(va_list args)
{
    // Reading from a private copy leaves the caller's va_list where it was; the destructor ends
    // the copy, and the caller still ends its own.
    va_copy(list, args);
}

kivVaArguments::~kivVaArguments()
{
    va_end(list);
}

int kivVaArguments::Int()
{
    return va_arg(list, int);
}

long kivVaArguments::Long()
{
    return va_arg(list, long);
}

const void* kivVaArguments::Pointer()
{
    return va_arg(list, const void*);
}

const char* kivVaArguments::String()
{
    return va_arg(list, const char*);
}

const kivText* kivVaArguments::Text()
{
    return va_arg(list, const kivText*);
}

double kivVaArguments::Double()
{
    return va_arg(list, double);
}

// Adds to what out already holds. The arguments must match the format in type and number, as
// nothing here checks them.
void kivTextFormatter::Append(std::string& out, const char* format, kivFormatArguments& args)
{
    if (!format)
        return;
    for (const char* p = format; *p; ++p)
    {
        if (*p != '%')
        {
            out += *p;
            continue;
        }
        if (p[1] == '%')
        {
            out += '%';
            ++p;
            continue;
        }
        Specification spec;
        p = ReadSpecification(p + 1, args, spec);
        // The format ended inside a specification, as in "50%". Returning keeps the loop's ++p
        // from stepping past the terminating zero.
        if (*p == 0)
            return;
        AppendConversion(out, *p, args, spec);
    }
}

void kivtext_format_core(char* out, const char* format, va_list args)
{
    std::string formatted;
    kivVaArguments arguments(args);
    kivTextFormatter::Append(formatted, format, arguments);
    size_t n = formatted.size() < kAreaSize ? formatted.size() : kAreaSize - 1;
    std::memcpy(out, formatted.data(), n);
    out[n] = 0;
}

void kivText_format_format(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    kivtext_format_core(buffer, format, args);
    va_end(args);
}
