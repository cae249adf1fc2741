// Stored places and sizes far outside any screen, end to end: the program of the build
// tree on a virtual display reopens the people window with them and keeps running, the
// window on the screen and no larger than it.
#include "ClientSession.h"

#include <gtest/gtest.h>

namespace
{
using namespace desktop;

// The virtual display's one screen.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

class WindowPlaceEndToEndTest : public ClientSession
{
};

TEST_F(WindowPlaceEndToEndTest, AStoredSizeBeyondTheScreenOpensClampedToIt)
{
    const struct
    {
        const char* name;
        const char* stored;
    } cases[] = {
        {"40000 pixels square", "0,0,40000,40000"},
        {"edges past the long range", "-99999999999999999999,-5,99999999999999999999,90000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto client =
            StartClient("bob", "builder", {{"ui.windowstatus.peLi", "1"}, {"ui.windowpositionsize.people", c.stored}});
        const std::string people = WaitForWindow("^People$");
        ASSERT_FALSE(people.empty()) << client->Output();
        const Rect placed = Geometry(people);
        EXPECT_GE(placed.x, 0);
        EXPECT_GE(placed.y, 0);
        EXPECT_LE(placed.x + placed.width, kScreenWidth) << placed.width;
        EXPECT_LE(placed.y + placed.height, kScreenHeight) << placed.height;
        windowtest::Screenshot shot(home / "people-clamped.png");
        EXPECT_TRUE(shot.Taken());
        EXPECT_FALSE(client->Exited(2)) << client->Output();
    }
}
}
