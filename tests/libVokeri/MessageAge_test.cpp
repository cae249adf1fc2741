/*
 * Checks that recent ages are worded in minutes or hours and that older or future times fall back
 * to the absolute date.
 */
#include "MessageAge.h"

#include <gtest/gtest.h>

using Vokeri::MessageAge;

// The count is whole units plus one: 3599 / 60 is 59 and reads 60 minutes, 43199 / 3600 is 11 and
// reads 12 hours.
TEST(MessageAge, RelativeUpToHalfADayThenTheDate)
{
    const std::time_t now = 1700000000;
    const struct
    {
        std::time_t age;
        const char* text;
    } cases[] = {
        {0, "one minute ago"},    {59, "one minute ago"}, {60, "2 minutes ago"},
        {3599, "60 minutes ago"}, {3600, "2 hours ago"},  {43199, "12 hours ago"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(MessageAge::Text(now - c.age, now), c.text);
    }
    for (const std::time_t sent : {now - 43200, now + 1})
    {
        SCOPED_TRACE(sent);
        const std::string text = MessageAge::Text(sent, now);
        EXPECT_EQ(text, MessageAge::Absolute(sent));
        EXPECT_EQ(text.size(), 16u) << text;
        EXPECT_EQ(text[2], '/');
    }
}
