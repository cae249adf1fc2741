// The map window end to end: the program on a virtual display against the stand-in,
// with a harness peer on the same channel. The user opens the map from the menu; the
// map page in the web view receives the markers of both users, the program's own from
// its position period and the peer's from the position it posts on the push link, and
// reports them to the stand-in.
#include "ClientSession.h" // one at a time: it starts JACK
#include "Windows/Map/MapSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

namespace
{
using namespace desktop;

class GeoWindowEndToEndTest : public maptest::MapSession
{
protected:
    // The peer posts its position again and again: a post before the program's map has
    // loaded its page is lost, as with the service.
    std::string PeerScript(const std::string& position)
    {
        const std::string path = home / "alice.ops";
        std::ofstream script(path);
        for (int post = 0; post < 30; ++post)
            script << "PostActualGPSCoordinates " << position << "\nWait 2\n";
        return path;
    }

    // The first reported call that matches, "" when none does yet.
    std::string ReportedCall(const std::regex& pattern)
    {
        const std::vector<std::string> calls = standIn.MapCalls();
        auto found = std::find_if(calls.begin(), calls.end(),
                                  [&](const std::string& call) { return std::regex_match(call, pattern); });
        return found == calls.end() ? std::string() : *found;
    }
};

TEST_F(GeoWindowEndToEndTest, TheMapPageGetsTheMarkersOfBothUsers)
{
    // Bob's position period posts his stored position every 15 s and shows it on his map.
    auto client =
        StartClient("bob", "builder", {{"public.gps.updatetime", "15"}, {"public.gps.position", "45.0703,7.6869"}});
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    ASSERT_TRUE(client->WaitForLine("timer is starting now...")) << client->Output();
    ASSERT_TRUE(ChooseMenuItem(MainWindow(), "geow"));
    const std::string map = WaitForWindow("^Map$");
    ASSERT_FALSE(map.empty()) << "the map window opens";

    auto peer = StartPeer("alice", "wonderland", 1000, {"--seconds", "90", "--ops", PeerScript("48.8566,2.3522")});
    // The peer's post comes with its city flag (a position not read from a device).
    const std::regex aliceMarker(
        R"re(\["updateMarkerPosition","(\d)","alice","48.8566","2.3522","map_pin_others_city.png"\])re");
    const std::regex bobMarker(
        R"re(\["updateMarkerPosition","(\d)","bob","45.0703","7.6869","map_pin_me_(gps|city).png"\])re");
    std::string alice, bob;
    EXPECT_TRUE(WaitFor([&] {
        alice = ReportedCall(aliceMarker);
        bob = ReportedCall(bobMarker);
        return !alice.empty() && !bob.empty();
    })) << "alice: "
        << alice << "\nbob: " << bob << "\n"
        << client->Output() << peer->Output();
    std::smatch aliceIndex, bobIndex;
    if (std::regex_match(alice, aliceIndex, aliceMarker) && std::regex_match(bob, bobIndex, bobMarker))
    {
        EXPECT_NE(aliceIndex[1].str(), bobIndex[1].str()) << "one marker each";
    }
    // Follow mode, on at opening, centres the map on the current marker.
    EXPECT_FALSE(ReportedCall(std::regex(R"re(\["setMapCenter","(45.0703","7.6869|48.8566","2.3522)"\])re")).empty());

    // The web view covers its item and shows the page (painted #3a7bd5).
    const Rect page = ItemOnScreen(map, {{"geow.xml", "brow"}});
    windowtest::Screenshot shot(home / "map.png");
    ASSERT_TRUE(shot.Taken());
    EXPECT_TRUE(maptest::ShowsColour(shot, page.CentreX(), page.CentreY(), {0x3a, 0x7b, 0xd5}))
        << "the map page is drawn in the window";
}
} // namespace

namespace
{
// Without a compositor, the part of the map page a closed window uncovered is drawn
// again: another program's window and one of the client's own.
class MapUncoveredTest : public GeoWindowEndToEndTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GeoWindowEndToEndTest::SetUp());
        client = StartClient("bob", "builder", {});
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
        ASSERT_TRUE(ChooseMenuItem(MainWindow(), "geow"));
        const std::string map = WaitForWindow("^Map$");
        ASSERT_FALSE(map.empty()) << "the map window opens";
        page = ItemOnScreen(map, {{"geow.xml", "brow"}});
        ASSERT_TRUE(WaitFor([&] { return PageShownAt(page.CentreX(), page.CentreY()); }))
            << "the map page is drawn in the window";
    }

    bool PageShownAt(int x, int y)
    {
        windowtest::Screenshot shot(home / "map.png");
        return shot.Taken() && maptest::ShowsColour(shot, x, y, {0x3a, 0x7b, 0xd5});
    }

    std::unique_ptr<Program> client;
    Rect page;
};

// A window over the page's middle rows uncovers the same rows the view would take
// mirrored; one over its upper rows does not.
TEST_F(MapUncoveredTest, AfterAnotherProgramsWindowCloses)
{
    const struct
    {
        const char* name;
        int top; // of the other window, from the page's top
    } cases[] = {
        {"over the page's middle", page.height / 2 - 40},
        {"over the page's upper part", 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int x = page.CentreX(), y = page.y + c.top + 40;
        {
            const std::string place = "+" + std::to_string(x - 60) + "+" + std::to_string(page.y + c.top);
            Program over({"/usr/bin/xmessage", "-geometry", "120x80" + place, "over the map"}, home / "xmessage.log");
            ASSERT_TRUE(over.Started());
            ASSERT_TRUE(WaitFor([&] { return !PageShownAt(x, y); })) << "the other window covers the page";
        }
        EXPECT_TRUE(WaitFor([&] { return PageShownAt(x, y); }, 10))
            << "a stale rectangle stays where the other window was";
    }
}

// The About window, closed over the page's upper part: the web view draws a part of
// itself from the wrong rows of its picture, so the window draws it whole.
TEST_F(MapUncoveredTest, AfterTheClientsOwnWindowCloses)
{
    ASSERT_TRUE(ChooseMenuItem(MainWindow(), "abou"));
    const std::string about = WaitForWindow("^About");
    ASSERT_FALSE(about.empty());
    // Near About's top right corner, which lies over the page beside the main window.
    const Rect covering = Geometry(about);
    const int x = covering.x + covering.width - 30, y = covering.y + 30;
    ASSERT_GT(x, page.x);
    ASSERT_GT(y, page.y);
    ASSERT_TRUE(WaitFor([&] { return !PageShownAt(x, y); })) << "the About window covers the page";
    ASSERT_TRUE(Focus(about));
    Xdotool("key ctrl+w");
    EXPECT_TRUE(WaitFor([&] { return PageShownAt(x, y); }, 10)) << "a stale rectangle stays where About was";
}
} // namespace
