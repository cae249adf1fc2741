/*
 * Builds the source text of a function call from string arguments. Each Argument call appends one
 * quoted literal to a shared list and returns the object for chaining; Script then wraps the list
 * in the function name and parentheses.
 */
#include "Services/JavaScriptCall.h"

#include <cstdio>

namespace VokeriApplication
{
namespace
{
// U+2028 and U+2029 in UTF-8 share these two leading bytes; the third is 0xA8 or 0xA9.
constexpr unsigned char kSeparatorLead1 = 0xE2;
constexpr unsigned char kSeparatorLead2 = 0x80;

bool IsLineSeparatorAt(const std::string& text, size_t at)
{
    // The length test comes first, so a sequence cut off at the end of the text is not read past.
    return at + 2 < text.size() && static_cast<unsigned char>(text[at]) == kSeparatorLead1 &&
           static_cast<unsigned char>(text[at + 1]) == kSeparatorLead2 &&
           (static_cast<unsigned char>(text[at + 2]) == 0xA8 || static_cast<unsigned char>(text[at + 2]) == 0xA9);
}

void AddEscaped(std::string& out, unsigned codePoint)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", codePoint);
    out += escape;
}
}

JavaScriptCall::JavaScriptCall(const char* function) : function(function)
{
}

JavaScriptCall& JavaScriptCall::Argument(const kivText& text)
{
    return Argument(text.c_text());
}

JavaScriptCall& JavaScriptCall::Argument(const char* text)
{
    if (!arguments.empty())
        arguments += ',';
    // A null text becomes an empty literal, so the later arguments keep their positions.
    arguments += StringLiteral(text ? text : "");
    return *this;
}

kivText JavaScriptCall::Script() const
{
    return kivText((function + "(" + arguments + ")").c_str());
}

std::string JavaScriptCall::StringLiteral(const std::string& text)
{
    std::string out = "\"";
    for (size_t at = 0; at < text.size(); ++at)
    {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters below 0x20.
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F)
            AddEscaped(out, c);
        else if (IsLineSeparatorAt(text, at))
        {
            AddEscaped(out, static_cast<unsigned char>(text[at + 2]) == 0xA8 ? 0x2028 : 0x2029);
            // The loop's own step passes the first of the three bytes; this passes the other two.
            at += 2;
        }
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}
}
