/*
 * Parses one awkward form body and checks the order of names, the decoded values and the handling
 * of bad escapes.
 */
#include "FormFields.h"

#include <gtest/gtest.h>

TEST(FormFieldsTest, DecodesLikeAFormDecoderAndKeepsTheOrder)
{
    const FormFields form = FormFields::Parse("b=2&a=x+y%26z&&flag&pct=100%&a=second&");
    EXPECT_EQ(form.Names(), (std::vector<std::string>{"b", "a", "flag", "pct", "a"}));
    struct Case
    {
        const char* name;
        const char* value;
    };
    const Case cases[] = {{"a", "x y&z"}, {"b", "2"}, {"flag", ""}, {"pct", "100%"}, {"none", ""}};
    // Of the two "a" fields the first wins. "flag" and "none" both read as empty; only Has tells
    // them apart.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(form.Get(c.name), c.value);
    }
    EXPECT_TRUE(form.Has("flag"));
    EXPECT_FALSE(form.Has("none"));
    EXPECT_EQ(FormFields::Decode("%26lt;%e9%4"), "&lt;\xe9%4");
}
