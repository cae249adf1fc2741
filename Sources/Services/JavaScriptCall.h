#pragma once
#include "kivText.h"

#include <string>

namespace VokeriApplication
{
// The text of a call of a page's function whose arguments are all strings, each written
// as a JavaScript string literal (JSON-escaped): a quote, a backslash or a line break in
// a user's text stays text and never becomes script. The function name is the program's
// own.
//   JavaScriptCall("setMapCenter").Argument("45.1").Argument("7.6").Script()
//     == "setMapCenter(\"45.1\",\"7.6\")"
class JavaScriptCall
{
public:
    explicit JavaScriptCall(const char* function);

    JavaScriptCall& Argument(const kivText& text);
    JavaScriptCall& Argument(const char* text);
    kivText Script() const;

    // The text in double quotes: '"', '\\' and control characters escaped, and U+2028 and
    // U+2029 too (line ends to older script engines); other bytes as they are.
    static std::string StringLiteral(const std::string& text);

private:
    std::string function;
    std::string arguments;
};
}
