/*
 * Loads stored window places on a real display and checks that the window ends up inside its one
 * screen. A stored text goes into the engine's settings, the class matching the key loads it into
 * the window, and the resulting edges are compared.
 */
#include "Application/UiWindowPosition.h"

#include "Widgets/ClientWidgetsFixture.h"
#include "GtkWindowTest.h"
#include "Application/UiWindowPositionAndSize.h"
#include "kivWindow.h"

#include <gtest/gtest.h>

using VokeriApplication::UiWindowPosition;
using VokeriApplication::UiWindowPositionAndSize;

namespace
{
// On a virtual display of one 1280 x 1024 screen, a window 300 x 200 that is not shown.
class WindowPositionOnScreenTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        ASSERT_TRUE(app.Init());
        window = app.NewWindow();
    }
    void TearDown() override
    {
        window->Exit();
        app.Exit();
    }

    clienttest::ClientTestApplication app;
    kivWindow* window = nullptr;
};
}

TEST_F(WindowPositionOnScreenTest, APlaceStoredOnAScreenThatHasGoneOpensOnThisOne)
{
    // A window too far right is moved back by its own width: 2200 becomes 1280 - 300 = 980. The
    // position rows must stay before the sized ones, because the loop does not reset the window
    // and they count on its 300 x 200 size.
    const struct
    {
        const char* key;
        const char* stored;
        const char* bounds;
    } cases[] = {
        {"ui.windowposition.GeoWindow", "2200,300", "980,300,1280,500"},
        {"ui.windowposition.GeoWindow", "-1500,-80", "0,0,300,200"},
        {"ui.windowposition.GeoWindow", "100,120", "100,120,400,320"},
        {"ui.windowpositionsize.people", "1900,1100,2300,1400", "880,724,1280,1024"},
        {"ui.windowpositionsize.people", "0,0,40000,40000", "0,0,1280,1024"},
        {"ui.windowpositionsize.people", "-9223372036854775808,-5,9223372036854775807,90000", "0,0,1280,1024"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        app.engine.settings[c.key] = c.stored;
        // Keys with four edges belong to the class that also restores the size; the others hold
        // only left and top.
        const bool sized = std::string(c.key).find("positionsize") != std::string::npos;
        EXPECT_TRUE(sized ? UiWindowPositionAndSize::Load(c.key, window) : UiWindowPosition::Load(c.key, window));
        EXPECT_EQ(widgettest::RectText(window->GetGloBounds()), c.bounds);
    }
}
