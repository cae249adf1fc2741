#pragma once
#include <cstdarg>
#include <string>

class kivText;

// Where the formatter takes its arguments from. Each conversion reads its argument with
// the argument's own C type: "d", "x", "o", "c", "I", "k" and the unknown conversions an
// int (a long after "l" or "L"), "p" a pointer, "s" a C string, "t" a kivText*, "f" a
// double, and "*" an int width.
class kivFormatArguments
{
public:
    virtual ~kivFormatArguments() = default;
    virtual int Int() = 0;
    virtual long Long() = 0;
    virtual const void* Pointer() = 0;
    virtual const char* String() = 0;
    virtual const kivText* Text() = 0;
    virtual double Double() = 0;
};

// Arguments from a C variable argument list; the list is copied, the caller's untouched.
class kivVaArguments : public kivFormatArguments
{
public:
    explicit kivVaArguments(va_list args);
    ~kivVaArguments() override;
    kivVaArguments(const kivVaArguments&) = delete;
    kivVaArguments& operator=(const kivVaArguments&) = delete;

    int Int() override;
    long Long() override;
    const void* Pointer() override;
    const char* String() override;
    const kivText* Text() override;
    double Double() override;

private:
    va_list list;
};

// The framework's printf-like formatter: "%[-][*|width][l|L]conversion" with the
// conversions c d x X o p s t I k f, "%%", and every other character read as an
// unsigned decimal. There is no precision. A null "s" or "t" prints "(null)".
class kivTextFormatter
{
public:
    // Widths above this are taken as this, so a format cannot ask for gigabytes.
    static constexpr long kMaxWidth = 4096;

    // Appends the formatted output to out; the output has no length limit.
    static void Append(std::string& out, const char* format, kivFormatArguments& args);
};

// Formats into a caller's area of at least 256 bytes: at most 255 characters and a
// terminating zero, the rest of the output dropped.
void kivtext_format_core(char* out, const char* format, va_list args);
void kivText_format_format(char* buffer, const char* format, ...);
