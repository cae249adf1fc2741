/*
 * Covers saving and loading window places as comma-separated text in the engine's settings, and
 * the arithmetic that keeps a window on a screen. One class stores left and top, the other all
 * four edges, and the two differ in how they treat a held Control key and unusable text. The
 * fixture's tests run without a native window, so they see the limits of the coordinates and of
 * the window itself. The last test passes monitor areas in directly and needs neither a window nor
 * a display.
 */
#include "Application/UiWindowPosition.h"

#include "Widgets/ClientWidgetsFixture.h"
#include "Application/ScreenWorkAreas.h"
#include "Application/UiWindowPositionAndSize.h"
#include "kivWindow.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace clienttest;
using VokeriApplication::ScreenWorkAreas;
using VokeriApplication::UiWindowPosition;
using VokeriApplication::UiWindowPositionAndSize;

namespace
{
// A window of the test application (no native window: no display here), 300 x 200
// at its layout position (5, 5).
class WindowPositionTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        ClientWidgetsFixture::SetUp();
        window = app.NewWindow();
    }
    void TearDown() override
    {
        // The window goes before the application that made it, the reverse of SetUp.
        window->Exit();
        ClientWidgetsFixture::TearDown();
    }

    std::string Bounds() { return widgettest::RectText(window->GetGloBounds()); }
    // Returns the settings entry itself, so a test can read or assign it. Asking for a missing key
    // creates an empty entry, so use count() to check that nothing was stored.
    std::string& Stored(const char* key) { return app.engine.settings[key]; }

    kivWindow* window = nullptr;
};

std::string Text(const kivRect& r)
{
    return widgettest::RectText(r);
}
}

TEST_F(WindowPositionTest, APositionIsStoredAsLeftAndTopAndPutBack)
{
    window->SetPosition(40, 60);
    UiWindowPosition::Save("ui.windowposition.GeoWindow", window);
    EXPECT_EQ(Stored("ui.windowposition.GeoWindow"), "40,60");
    // Moves the window away first, so that the old position can only come from the stored text.
    window->SetPosition(0, 0);
    EXPECT_TRUE(UiWindowPosition::Load("ui.windowposition.GeoWindow", window));
    EXPECT_EQ(Bounds(), "40,60,340,260");
}

TEST_F(WindowPositionTest, StoredPositionsAreReadLeniently)
{
    // A missing or unreadable number counts as 0 and anything after the second is ignored, so
    // "120" gives left 120 and top 0. Only the empty text is refused, and then the window stays
    // put.
    const struct
    {
        const char* stored;
        bool applied;
        const char* bounds;
    } cases[] = {
        {"", false, "5,5,305,205"},       {"120", true, "120,0,420,200"},      {"40,17", true, "40,17,340,217"},
        {"abc,30", true, "0,30,300,230"}, {"10,20,99", true, "10,20,310,220"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        window->SetPositionAndSize(5, 5, 300, 200);
        Stored("ui.windowposition.audioplayer") = c.stored;
        EXPECT_EQ(UiWindowPosition::Load("ui.windowposition.audioplayer", window), c.applied);
        EXPECT_EQ(Bounds(), c.bounds);
    }
}

TEST_F(WindowPositionTest, HoldingControlOpensAtTheLayoutPositionButNotForTheSizeClass)
{
    Stored("ui.windowposition.audioplayer") = "40,60";
    Stored("ui.windowpositionsize.people") = "40,60,440,360";
    // Both loads run with Control held: the first must leave the window alone, the second must
    // move and resize it regardless.
    app.Keyboard()->ParseModifiersChanged(kivKeyboard::kControlBit);
    EXPECT_FALSE(UiWindowPosition::Load("ui.windowposition.audioplayer", window));
    EXPECT_EQ(Bounds(), "5,5,305,205");
    EXPECT_TRUE(UiWindowPositionAndSize::Load("ui.windowpositionsize.people", window));
    EXPECT_EQ(Bounds(), "40,60,440,360");
}

TEST_F(WindowPositionTest, APositionAndSizeIsStoredAsTheFourEdges)
{
    window->SetPositionAndSize(40, 60, 300, 200);
    UiWindowPositionAndSize::Save("ui.windowpositionsize.channels", window);
    EXPECT_EQ(Stored("ui.windowpositionsize.channels"), "40,60,340,260");
    // Both the place and the size are changed here, so the load has to restore all four edges.
    window->SetPositionAndSize(0, 0, 50, 50);
    EXPECT_TRUE(UiWindowPositionAndSize::Load("ui.windowpositionsize.channels", window));
    EXPECT_EQ(Bounds(), "40,60,340,260");
}

TEST_F(WindowPositionTest, ASizeOfTenPixelsOrLessIsIgnoredWhole)
{
    // The limit applies to each direction separately: 40 to 50 is 10 wide and refused, while 40 to
    // 51 and 60 to 71 are both 11 and accepted. A refused text changes neither size nor position.
    const struct
    {
        const char* stored;
        bool applied;
    } cases[] = {
        {"40,60,50,260", false}, {"40,60,51,71", true}, {"40,60,340,70", false}, {"", false}, {"40,60", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        window->SetPositionAndSize(5, 5, 300, 200);
        Stored("ui.windowpositionsize.people") = c.stored;
        EXPECT_EQ(UiWindowPositionAndSize::Load("ui.windowpositionsize.people", window), c.applied);
        // Checks both directions at once: a refused text must leave the starting bounds, and an
        // accepted one must change them. No accepted row may therefore store 5,5,305,205.
        EXPECT_EQ(Bounds() == "5,5,305,205", !c.applied);
    }
}

// Without a display only the 16-bit coordinate range and the window's own limits hold
// (UiWindowPositionOnScreen_test has the same values on a display's screen).
TEST_F(WindowPositionTest, ExtremeStoredValuesAreClampedWithoutOverflow)
{
    if (!ScreenWorkAreas::Current().empty())
        GTEST_SKIP() << "an earlier suite of this program opened a display, whose screen decides where windows land";
    // These set the window's limits to 100 x 80 at least and 2000 x 1500 at most. The second row's
    // 50 x 30 therefore grows to 100 x 80, keeping its top left corner at 10,20.
    window->SetAttribute(kivCode("MszX"), 100L);
    window->SetAttribute(kivCode("MszY"), 80L);
    window->SetAttribute(kivCode("XszX"), 2000L);
    window->SetAttribute(kivCode("XszY"), 1500L);
    // Edges are first brought into -32768 to 32767, then the size is limited: in the third row the
    // left edge becomes -32768 and the right one -32768 + 2000 = -30768. In the fourth row both
    // side edges land on 32767, which leaves no width, so the text is ignored whole. For a
    // position only the top left corner is clamped, so the right edge may reach 32767 + 300 =
    // 33067.
    const struct
    {
        const char* key;
        const char* stored;
        const char* bounds;
    } cases[] = {
        {"ui.windowpositionsize.people", "0,0,40000,40000", "0,0,2000,1500"},
        {"ui.windowpositionsize.people", "10,20,60,50", "10,20,110,100"},
        {"ui.windowpositionsize.people", "-9223372036854775808,0,9223372036854775807,500", "-32768,0,-30768,500"},
        {"ui.windowpositionsize.people", "99999999999999999999999,5,99999999999999999999999,300", "5,5,305,205"},
        {"ui.windowposition.audioplayer", "2147483647,-2147483648", "32767,-32768,33067,-32568"},
        {"ui.windowposition.audioplayer", "99999999999999999999999,-99999999999999999999999",
         "32767,-32768,33067,-32568"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        window->SetPositionAndSize(5, 5, 300, 200);
        Stored(c.key) = c.stored;
        if (std::string(c.key).find("positionsize") != std::string::npos)
            UiWindowPositionAndSize::Load(c.key, window);
        else
            UiWindowPosition::Load(c.key, window);
        EXPECT_EQ(Bounds(), c.bounds);
    }
}

TEST_F(WindowPositionTest, WithoutAnEngineNothingIsStoredOrApplied)
{
    app.engineMade = false;
    // Written straight into the map, so there is a usable value that the load must still not apply
    // while the application has no engine.
    Stored("ui.windowposition.spectrum") = "40,60";
    UiWindowPosition::Save("ui.windowposition.GeoWindow", window);
    EXPECT_FALSE(UiWindowPosition::Load("ui.windowposition.spectrum", window));
    EXPECT_FALSE(UiWindowPositionAndSize::Load("ui.windowpositionsize.people", window));
    EXPECT_EQ(Bounds(), "5,5,305,205");
    EXPECT_EQ(app.engine.settings.count("ui.windowposition.GeoWindow"), 0u);
}

// Two monitors side by side: 1280 x 1024 with a 24-pixel panel on top, and 1024 x 768
// to its right. A window of fixed size keeps it (KeepOnScreen); a resizable one is made
// no larger than the area it lands on (FitOnScreen).
TEST(ScreenWorkAreasTest, AWindowOffEveryMonitorIsMovedOntoOneAndKeepsItsSize)
{
    // Rectangles are given as left, top, right and bottom, and the primary monitor comes first.
    // The area holding most of the window wins: 1200 to 1500 has 80 pixels on the first and 220 on
    // the second, so it moves to 1280. A window too large for its area is put at the area's top
    // left corner, where KeepOnScreen lets it stick out and FitOnScreen cuts it. For the whole
    // 32-bit range the right edge stops at 2147483647.
    const std::vector<kivRect> areas = {kivRect(0, 24, 1280, 1024), kivRect(1280, 0, 2304, 768)};
    const struct
    {
        const char* name;
        kivRect window;
        const char* kept;
        const char* fitted; // nullptr: as kept
    } cases[] = {
        {"wholly on the first", kivRect(100, 100, 400, 300), "100,100,400,300", nullptr},
        {"wholly on the second", kivRect(1500, 100, 1800, 300), "1500,100,1800,300", nullptr},
        {"on a monitor that has gone: onto the primary one", kivRect(3000, 200, 3300, 400), "980,200,1280,400",
         nullptr},
        {"far above", kivRect(100, -5000, 400, -4800), "100,24,400,224", nullptr},
        {"left of everything", kivRect(-900, 500, -600, 700), "0,500,300,700", nullptr},
        {"under the panel", kivRect(100, 0, 400, 200), "100,24,400,224", nullptr},
        {"across both, mostly on the second", kivRect(1200, 100, 1500, 300), "1280,100,1580,300", nullptr},
        {"hanging below the second", kivRect(1500, 700, 1800, 900), "1500,568,1800,768", nullptr},
        {"larger than the area", kivRect(-100, -100, 3000, 2000), "0,24,3100,2124", "0,24,1280,1024"},
        {"higher than the second", kivRect(1600, 0, 1900, 5000), "1600,0,1900,5000", "1600,0,1900,768"},
        // Edges at the ends of the range neither overflow nor wrap.
        {"the whole 32-bit range", kivRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), "0,24,2147483647,2147483647",
         "0,24,1280,1024"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Text(ScreenWorkAreas::KeepOnScreen(c.window, areas)), c.kept) << c.name;
        EXPECT_EQ(Text(ScreenWorkAreas::FitOnScreen(c.window, areas)), c.fitted ? c.fitted : c.kept) << c.name;
    }
    // With no areas to choose from, even a window at negative coordinates comes back unchanged.
    EXPECT_EQ(Text(ScreenWorkAreas::KeepOnScreen(kivRect(-900, 0, -600, 10), {})), "-900,0,-600,10")
        << "no display: as stored";
    EXPECT_EQ(Text(ScreenWorkAreas::FitOnScreen(kivRect(0, 0, 40000, 40000), {})), "0,0,40000,40000")
        << "no display: as given";
}
