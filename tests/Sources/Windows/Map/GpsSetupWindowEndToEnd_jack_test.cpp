// The GPS settings window end to end: the program on a virtual display against the
// stand-in. The user opens the window from the menu, types a city over the stored one
// and saves: the program geocodes it through the service's XML_Send "geo_city" and
// keeps the city and position the service found.
#include "ClientSession.h" // one at a time: it starts JACK
#include "Windows/Map/MapSession.h"

#include <gtest/gtest.h>

namespace
{
using namespace desktop;

using GpsSetupWindowEndToEndTest = maptest::MapSession;

TEST_F(GpsSetupWindowEndToEndTest, SavingGeocodesTheTypedCity)
{
    auto client = StartClient(
        "bob", "builder",
        {{"public.gps.updatetime", "60"}, {"public.gps.city", "Turin"}, {"public.gps.position", "45.0703,7.6869"}});
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    ASSERT_TRUE(ChooseMenuItem(MainWindow(), "gpss"));
    const std::string window = WaitForWindow("^GPS settings$");
    ASSERT_FALSE(window.empty()) << "the GPS settings window opens";

    const Rect save = ItemOnScreen(window, {{"gpss.xml", "Okay"}});
    const Rect frame = Geometry(window);
    {
        windowtest::Screenshot shot(home / "gps.png");
        ASSERT_TRUE(shot.Taken());
        const windowtest::Rgb face = shot.At(save.x + 4, save.CentreY());
        EXPECT_FALSE(face == shot.At(frame.x + frame.width + 20, frame.CentreY())) << "the window is drawn";
        EXPECT_GT(face.red + face.green + face.blue, 3 * 120) << "a light button face";
    }

    ASSERT_TRUE(Focus(window));
    ClickAt(ItemOnScreen(window, {{"gpss.xml", "city"}}));
    Xdotool("key --delay 100 ctrl+a");
    Xdotool("type --delay 100 'New York'");
    ClickAt(save);

    std::string asked;
    EXPECT_TRUE(WaitFor([&] {
        asked = standIn.LastRequest("5/XML_Send.php");
        return asked.find("kind=geo_city") != std::string::npos;
    })) << asked
        << client->Output();
    EXPECT_NE(asked.find("data=New+York&"), std::string::npos) << asked;
    const std::string preferences = home / "bob.xml";
    EXPECT_TRUE(WaitFor([&] { return Setting(ReadAll(preferences), "public.gps.position") == "40.7128,-74.0060"; }))
        << ReadAll(preferences);
    const std::string stored = ReadAll(preferences);
    EXPECT_EQ(Setting(stored, "public.gps.city"), "New York");
    EXPECT_EQ(Setting(stored, "public.gps.updatetime"), "60");
    EXPECT_TRUE(WaitFor([] { return WindowNamed("^GPS settings$").empty(); })) << "saving closes the window";
}
} // namespace
