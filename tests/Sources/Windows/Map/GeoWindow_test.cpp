/*
 * Runs the map window without a web view and checks the scripts it would send to the page.
 * RecordingMapWindow overrides the browser hooks, so attaching, opening, resizing and scripts land
 * in one list in the order they happen. The fixture opens that window, then feeds it user
 * positions through Update and button presses through Hit. Both empty the list first, so a test
 * sees only what its last action caused. Expected scripts come from Marker and Center and are
 * compared as whole texts.
 */
#include "Windows/Map/GeoWindow.h"

#include "Services/JavaScriptCall.h"
#include "Windows/WindowFixture.h"
#include "kivUiBehave_button.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::GeoWindow;
using VokeriApplication::JavaScriptCall;

namespace
{
// The map window with a browser that notes what it is asked: "attach <item>",
// "open <address>", the scripts as they are.
class RecordingMapWindow : public GeoWindow
{
public:
    std::vector<std::string> browser;

protected:
    void AttachBrowser(kivUbo* host) override { browser.push_back("attach " + CodeText(host->GetSignature())); }
    void OpenBrowserUrl(const kivText& url) override { browser.push_back(std::string("open ") + url.c_text()); }
    void ExecJavascript(const kivText& script) override { browser.emplace_back(script.c_text()); }
    // Resizes go into the same list, so the exact comparisons below also fail if an update or a
    // step resizes the browser.
    void BrowserResized() override { browser.emplace_back("resized"); }
};

std::string Marker(int index, const char* name, const char* latitude, const char* longitude, const char* picture)
{
    // The index and the coordinates are passed as texts, so a comparison notices a stray space: "
    // 8.0" is not "8.0".
    return JavaScriptCall("updateMarkerPosition")
        .Argument(std::to_string(index).c_str())
        .Argument(name)
        .Argument(latitude)
        .Argument(longitude)
        .Argument(picture)
        .Script()
        .c_text();
}

std::string Center(const char* latitude, const char* longitude)
{
    return JavaScriptCall("setMapCenter").Argument(latitude).Argument(longitude).Script().c_text();
}

class GeoWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<RecordingMapWindow>("geow");
        WindowFixture::SetUp();
        window = Open<RecordingMapWindow>("geow");
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests use window
        // without checking it again.
        ASSERT_NE(window, nullptr);
    }

    void Update(int userId, const char* name, const char* position, bool isMe = false, bool isCity = false)
    {
        kivText nameText(name), positionText(position);
        window->browser.clear();
        window->UpdateUserLocation(userId, nameText, positionText, isMe, isCity);
    }
    void Hit(const char* item)
    {
        window->browser.clear();
        window->OnHitName(Code(item));
    }
    void Switch(const char* item)
    {
        // The value is set before the hit, so the window's handler finds the switch already on.
        // Hit then empties the record, which drops anything the value change alone may have sent.
        window->SetItemNameValue(Code(item), 1);
        Hit(item);
    }
    std::string Shown() { return Text(window->GetItemNamed(kivCode("name"))); }
    // Whether the step buttons take presses (a bitmap button keeps that in its behaviour).
    bool CanStep()
    {
        const bool next = TakesPresses("next");
        // The two buttons must agree. A mismatch is reported without stopping the test, and the
        // state of "next" is returned.
        EXPECT_EQ(TakesPresses("prev"), next);
        return next;
    }
    bool TakesPresses(const char* item)
    {
        auto* button = dynamic_cast<kivUiBehave_button*>(window->GetItemNamed(Code(item))->GetBehaviour());
        EXPECT_NE(button, nullptr) << item;
        return button && button->IsActiveBehaviour();
    }

    Headless<RecordingMapWindow>* window = nullptr;
};
}

TEST_F(GeoWindowTest, OpensTheMapPageOverItsHostFollowingWithNoPoints)
{
    ASSERT_EQ(window->browser.size(), 2u);
    EXPECT_EQ(window->browser[0], "attach brow");
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // server's name is left open.
    EXPECT_EQ(window->browser[1].rfind("open http://", 0), 0u) << window->browser[1];
    EXPECT_NE(window->browser[1].find("/app/geo2.php"), std::string::npos);
    EXPECT_EQ(Shown(), "no points");
    EXPECT_NE(window->GetItemNameValue(kivCode("auto")), 0);
    EXPECT_FALSE(CanStep());
}

TEST_F(GeoWindowTest, TheFirstMarkerIsCentredAndTheSecondLetsTheUserStep)
{
    // The third field, 120, appears in none of the expected scripts: only the first two parts of
    // the position reach the page.
    Update(7, "Anna", "45.1,7.6,120");
    // The whole list is compared, so the count and order matter: the marker is sent twice, then
    // the map is centred on it.
    EXPECT_EQ(window->browser, (std::vector<std::string>{Marker(0, "Anna", "45.1", "7.6", "map_pin_others_gps.png"),
                                                         Marker(0, "Anna", "45.1", "7.6", "map_pin_others_gps.png"),
                                                         Center("45.1", "7.6")}));
    EXPECT_EQ(Shown(), "Anna");
    EXPECT_FALSE(CanStep());

    Update(9, "Me", "44.0, 8.0", true, true);
    // isMe chooses "me" over "others" and isCity chooses "city" over "gps" in the picture's name.
    // The position is split at the comma without trimming, which is why the longitude keeps its
    // leading space.
    EXPECT_EQ(window->browser.front(), Marker(1, "Me", "44.0", " 8.0", "map_pin_me_city.png"));
    EXPECT_EQ(window->browser.back(), Center("45.1", "7.6")) << "the map still follows the current marker";
    EXPECT_EQ(Shown(), "Anna");
    EXPECT_TRUE(CanStep());
}

TEST_F(GeoWindowTest, ARepeatedUserKeepsItsMarker)
{
    Update(7, "Anna", "45.1,7.6");
    Update(9, "Bruno", "44.0,8.0");
    // User id 7 already holds marker 0, so that index is sent again with the new name, position
    // and picture.
    Update(7, "Anna B", "45.2,7.7", false, true);
    EXPECT_EQ(window->browser.front(), Marker(0, "Anna B", "45.2", "7.7", "map_pin_others_city.png"));
    EXPECT_EQ(Shown(), "Anna B");
    // From marker 0, two steps among two markers go 0, 1, 0 and end on the first again. A third
    // marker would leave the window on index 2.
    Hit("next");
    Hit("next");
    EXPECT_EQ(Shown(), "Anna B") << "two markers, not three";
}

TEST_F(GeoWindowTest, StepsWrapBothWaysAndTheMapFollows)
{
    Update(1, "A", "1,1");
    Update(2, "B", "2,2");
    Update(3, "C", "3,3");
    // The updates leave the first marker, index 0, as the current one. Stepping back from it wraps
    // to index 2, and stepping on from there wraps to 0 and then reaches 1.
    Hit("prev");
    EXPECT_EQ(Shown(), "C");
    EXPECT_EQ(window->browser,
              (std::vector<std::string>{Marker(2, "C", "3", "3", "map_pin_others_gps.png"), Center("3", "3")}));
    Hit("next");
    EXPECT_EQ(Shown(), "A");
    Hit("next");
    EXPECT_EQ(Shown(), "B");
}

TEST_F(GeoWindowTest, AllMarkersFitsTheirBoundsAndStopsFollowing)
{
    Update(1, "A", "10,5");
    Switch("allm");
    EXPECT_EQ(window->GetItemNameValue(kivCode("auto")), 0);
    EXPECT_FALSE(CanStep());
    EXPECT_EQ(window->browser, (std::vector<std::string>{Center("10", "5")})) << "one marker is centred";

    Update(2, "B", "20,-5");
    // The arguments are the lowest latitude and longitude, then the highest. Points 10,5 and 20,-5
    // give 10, -5, 20, 5, printed with five decimals, while a single centred marker keeps its text
    // as it came.
    const std::string fit = JavaScriptCall("setMapFit")
                                .Argument("10.00000")
                                .Argument("-5.00000")
                                .Argument("20.00000")
                                .Argument("5.00000")
                                .Script()
                                .c_text();
    EXPECT_EQ(window->browser.back(), fit);
    EXPECT_FALSE(CanStep());

    // One bad half drops the whole point: neither the 90 beside "north" nor the -80 before an
    // empty longitude may widen the bounds.
    Update(3, "C", "north,90");
    Update(4, "D", "-80,");
    EXPECT_EQ(window->browser.back(), fit) << "coordinates that are no numbers stay out of the fit";

    // The two switches exclude each other. Following resumes at 10,5, as the first marker stayed
    // the current one while the others arrived.
    Switch("auto");
    EXPECT_EQ(window->GetItemNameValue(kivCode("allm")), 0);
    EXPECT_TRUE(CanStep());
    EXPECT_EQ(window->browser.back(), Center("10", "5"));
}

TEST_F(GeoWindowTest, NamesAndPositionsReachThePageAsTextsOnly)
{
    const char* name = "O'Brien \"x\"');alert(1);//";
    // The split at the comma gives "1');evil('1" and "2", so the quote and bracket arrive inside
    // an argument.
    Update(5, name, "1');evil('1,2");
    const std::string script = window->browser.front();
    EXPECT_EQ(script, Marker(0, name, "1');evil('1", "2", "map_pin_others_gps.png"));
    // Marker also builds its text with JavaScriptCall and would share a mistake in its escaping,
    // so this literal checks the result separately: double quotes gain a backslash and the
    // apostrophe stays as it is.
    EXPECT_NE(script.find("\"O'Brien \\\"x\\\"');alert(1);//\""), std::string::npos) << script;
    EXPECT_EQ(Shown(), name);
}

TEST_F(GeoWindowTest, ClosingKeepsItsPlace)
{
    Update(1, "A", "1,1");
    window->OnClose();
    EXPECT_EQ(app.engine->settings.count(GeoWindow::kPlaceSetting), 1u);
}
