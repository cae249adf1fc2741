/*
 * Checks the four hex digits made from an id, with 0 and -1 sharing the code DAEA.
 */
#include "UserCode.h"

#include <gtest/gtest.h>

using Vokeri::UserCode;

TEST(UserCode, FourHexDigitsOfTheId)
{
    const struct
    {
        int id;
        const char* code;
    } cases[] = {{0, "DAEA"}, {1, "DAEC"}, {42, "E1F8"}, {-1, "DAEA"}, {100000, "9998"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(UserCode::Of(c.id), c.code);
    }
}
