/*
 * Checks that script calls are built with every argument as a double-quoted literal, so that text
 * cannot break out of its quotes and run as code. Arguments are chained onto the call and joined
 * by commas in the order given.
 */
#include "Services/JavaScriptCall.h"

#include <gtest/gtest.h>

using VokeriApplication::JavaScriptCall;

namespace
{
TEST(JavaScriptCall, TextsBecomeStringLiteralsThatCannotEndTheirQuotes)
{
    // The bell case is written as two adjacent strings because the hex escape would otherwise take
    // the "de" of "del" as further digits.
    const struct
    {
        const char* text;
        const char* literal;
    } cases[] = {
        {"", "\"\""},
        {"plain 45.07", "\"plain 45.07\""},
        {"O'Brien", "\"O'Brien\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\r\tend", "\"two\\nlines\\r\\tend\""},
        {"bell\x07"
         "del\x7f",
         "\"bell\\u0007del\\u007f\""},
        {"sep\xe2\x80\xa8par\xe2\x80\xa9", "\"sep\\u2028par\\u2029\""},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
        {"');alert(1);('", "\"');alert(1);('\""},
        {"\");alert(1);(\"", "\"\\\");alert(1);(\\\"\""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.literal, JavaScriptCall::StringLiteral(test.text)) << test.text;
}

TEST(JavaScriptCall, ACallListsItsArgumentsInOrder)
{
    EXPECT_STREQ("setMapCenter(\"45.1\",\" 7.6\")",
                 JavaScriptCall("setMapCenter").Argument("45.1").Argument(kivText(" 7.6")).Script().c_text());
    EXPECT_STREQ("noArguments()", JavaScriptCall("noArguments").Script().c_text());
    // A null text becomes an empty literal, not a missing argument; the cast selects the overload
    // for plain C strings.
    EXPECT_STREQ("f(\"\")", JavaScriptCall("f").Argument(static_cast<const char*>(nullptr)).Script().c_text());
}
}
