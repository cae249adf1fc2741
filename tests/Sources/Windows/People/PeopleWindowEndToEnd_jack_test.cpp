// The people window end to end: the program of the build tree on a virtual display
// against the stand-in, as the administrator of a channel where two more people are. It
// lists the three, filters them by typing, puts one into a group (uploaded), makes one a
// co-administrator through the quick administration (saved) and reports one for abuse;
// on the user profile window the user's own new picture reaches the service as a JPEG of
// the picture item's size.
#include "ClientSession.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using namespace desktop;

constexpr int kRowHeight = 40;

// The form body with its "%xx" and "+" decoded.
std::string Decoded(const std::string& body)
{
    std::string text;
    for (size_t i = 0; i < body.size(); ++i)
    {
        if (body[i] == '+')
            text += ' ';
        else if (body[i] == '%' && i + 2 < body.size())
        {
            text += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            text += body[i];
    }
    return text;
}

// The width and height of a JPEG's first frame header, from its bytes given as hex text.
bool JpegSize(const std::string& hex, int& width, int& height)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    for (size_t at = 2; at + 9 < bytes.size();)
    {
        if (byte(at) != 0xFF)
            return false;
        const unsigned marker = byte(at + 1);
        if (marker >= 0xC0 && marker <= 0xC3)
        {
            height = byte(at + 5) << 8 | byte(at + 6);
            width = byte(at + 7) << 8 | byte(at + 8);
            return true;
        }
        at += 2 + (byte(at + 2) << 8 | byte(at + 3));
    }
    return false;
}

// The value of a form field of the body, decoded.
std::string FieldOf(const std::string& body, const std::string& name)
{
    const std::regex field("(^|&)" + name + "=([^&]*)");
    std::smatch found;
    return std::regex_search(body, found, field) ? Decoded(found[2].str()) : std::string();
}

class PeopleWindowEndToEndTest : public ClientSession
{
protected:
    PeopleWindowEndToEndTest()
        : ClientSession(std::string(VOKERI_RESOURCES_SOURCE) + "/../tests/Sources/Windows/People/people.world")
    {
    }

    // An item of a pane, on screen while the strip shows that pane.
    Rect OnPane(const std::string& paneLayout, const std::string& item)
    {
        const Rect content = ContentOnScreen(people, "peLi.xml");
        Rect rect;
        EXPECT_TRUE(LayoutItem(paneLayout, item, rect)) << paneLayout << " " << item;
        rect.x += content.x;
        rect.y += content.y;
        return rect;
    }
    Rect NameOfRow(int row)
    {
        Rect list = OnPane("peLipeople.xml", "list");
        Rect name;
        LayoutItem("peLirow.xml", "name", name);
        return {list.x + name.x, list.y + row * kRowHeight + name.y, name.width, name.height};
    }
    // Pixels of the names' dark colour in the rectangle (small text: a few, antialiased).
    static int Ink(const windowtest::Screenshot& shot, const Rect& area)
    {
        int dark = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
            {
                const windowtest::Rgb pixel = shot.At(x, y);
                dark += pixel.red + pixel.green + pixel.blue < 3 * 140;
            }
        return dark;
    }
    // Which of the first rows show a name.
    std::vector<bool> RowsWithNames(int rows)
    {
        windowtest::Screenshot shot(home / "people.png");
        std::vector<bool> named;
        for (int row = 0; row < rows; ++row)
            named.push_back(shot.Taken() && Ink(shot, NameOfRow(row)) > 4);
        return named;
    }
    // Waits until the window's mark of the shown pane says that the strip rests on the
    // profile pane (the back arrow) or on the people pane (the groups bars): both have
    // their tip at (6, 9) of the mark, only the bars reach (9, 9).
    bool RestsOn(bool profile)
    {
        Rect mark;
        LayoutItem("peLi.xml", "goba", mark);
        const Rect content = ContentOnScreen(people, "peLi.xml");
        const int x = content.x + mark.x, y = content.y + mark.y;
        return WaitFor([&] {
            windowtest::Screenshot shot(home / "mark.png");
            return shot.Taken() && Ink(shot, {x + 6, y + 9, 1, 1}) == 1 &&
                   Ink(shot, {x + 9, y + 9, 1, 1}) == (profile ? 0 : 1);
        });
    }
    // Waits until the quick administration shows its title over the profile's groups.
    bool ShowsQuickAdministration()
    {
        const Rect quick = OnPane("peLiprofile.xml", "quik");
        Rect title;
        LayoutItem("peLiquick.xml", "titl", title);
        const Rect beyondGroupsTitle{quick.x + title.x + 100, quick.y + title.y, 80, title.height};
        return WaitFor([&] {
            windowtest::Screenshot shot(home / "quick.png");
            return shot.Taken() && Ink(shot, beyondGroupsTitle) > 4;
        });
    }
    void Search(const std::string& letters)
    {
        ASSERT_TRUE(Focus(people));
        Xdotool("type --delay 80 " + letters);
    }
    // Waits until the list shows only the first of its rows.
    bool ShowsOnlyOne()
    {
        return WaitFor([&] { return RowsWithNames(2) == std::vector<bool>{true, false}; });
    }
    void Click(const std::string& paneLayout, const std::string& item) { ClickAt(OnPane(paneLayout, item)); }
    void ChooseFirstRow() { ClickAt(NameOfRow(0)); }
    // Waits until the script's last request holds the pattern.
    bool Requested(const std::string& script, const std::string& pattern)
    {
        const std::regex expression(pattern);
        return WaitFor([&] { return std::regex_search(Decoded(standIn.LastRequest(script)), expression); });
    }

    // bob, tuned by typing from the start channel to his channel.
    std::unique_ptr<Program> BobOnTheChannel(std::string& main)
    {
        auto client = StartClient("bob", "builder");
        if (!client->WaitForLine("Channel 10.00"))
            return client;
        main = MainWindow();
        if (Focus(main))
            Xdotool("type --delay 100 1234");
        return client;
    }

    std::string people;
};

TEST_F(PeopleWindowEndToEndTest, ListsFiltersGroupsAdministersAndReports)
{
    std::string main;
    auto client = BobOnTheChannel(main);
    ASSERT_TRUE(client->WaitForLine("Channel 12.34")) << client->Output();
    ASSERT_TRUE(client->WaitForLine("On the air:")) << client->Output();

    ASSERT_TRUE(ChooseMenuItem(main, "PeCh"));
    people = WaitForWindow("^People$");
    ASSERT_FALSE(people.empty()) << client->Output();
    EXPECT_TRUE(WaitFor([&] {
        return RowsWithNames(4) == std::vector<bool>{true, true, true, false};
    })) << "the three on the channel are listed, drawn";

    // carol, found by typing, into her first group, which is uploaded when going back.
    Search("car");
    ASSERT_TRUE(ShowsOnlyOne()) << "the search filters";
    ChooseFirstRow();
    ASSERT_TRUE(RestsOn(true)) << "the profile slides in";
    Click("peLiprofile.xml", "grp0");
    Click("peLiprofile.xml", "back");
    EXPECT_TRUE(Requested("5/XML_Send.php", "<vokerigroups>[\\s\\S]*<id>2</id>\\s*<items>\\s*<id>3</id>\\s*</items>"))
        << Decoded(standIn.LastRequest("5/XML_Send.php")) << client->Output();

    // carol again, made a co-administrator of the channel.
    ASSERT_TRUE(RestsOn(false)) << "back on the people";
    Search("car");
    ASSERT_TRUE(ShowsOnlyOne());
    ChooseFirstRow();
    ASSERT_TRUE(RestsOn(true));
    Click("peLiprofile.xml", "qkop");
    ASSERT_TRUE(ShowsQuickAdministration()) << client->Output();
    const Rect quick = OnPane("peLiprofile.xml", "quik");
    Rect box, apply;
    ASSERT_TRUE(LayoutItem("peLiquick.xml", "coad", box) && LayoutItem("peLiquick.xml", "aply", apply));
    ClickAt(quick.x + box.CentreX(), quick.y + box.CentreY());
    ClickAt(quick.x + apply.CentreX(), quick.y + apply.CentreY());
    EXPECT_TRUE(Requested("5/SaveAdmin.php", "<coadmin>\\s*<id>3</id>\\s*</coadmin>"))
        << Decoded(standIn.LastRequest("5/SaveAdmin.php")) << client->Output();

    // and reported for abuse through the report window.
    Click("peLiprofile.xml", "uabu");
    const std::string report = WaitForWindow("^Report abuse$");
    ASSERT_FALSE(report.empty()) << client->Output();
    const Rect send = ItemOnScreen(report, {{"nuab.xml", "send"}});
    ClickAt(send);
    EXPECT_TRUE(Requested("5/XML_Send.php", "<reportAbuse>\\s*<ui>3</ui>"))
        << Decoded(standIn.LastRequest("5/XML_Send.php")) << client->Output();

    ASSERT_TRUE(Focus(main));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(client->Exited(60)) << client->Output();
}

// The people's details come from a script that answers a minute late, past the web API's
// 15-s time-out: the window opens, lists the people by what the engine holds and slides
// to the groups meanwhile. A window waiting on the request would stay undrawn and dead
// for the whole time-out, longer than each wait here.
TEST_F(PeopleWindowEndToEndTest, OpensAndAnswersWhileThePeoplesDetailsAreLate)
{
    ASSERT_TRUE(standIn.Misbehave("5/LoadUsersDetails.php", "late", false, 60000));
    std::string main;
    auto client = BobOnTheChannel(main);
    ASSERT_TRUE(client->WaitForLine("Channel 12.34")) << client->Output();

    ASSERT_TRUE(ChooseMenuItem(main, "PeCh"));
    people = WaitForWindow("^People$", 10);
    ASSERT_FALSE(people.empty()) << client->Output();
    EXPECT_TRUE(WaitFor(
        [&] {
            return RowsWithNames(4) == std::vector<bool>{true, true, true, false};
        },
        10))
        << "the three on the channel are listed at once" << client->Output();
    Click("peLipeople.xml", "back");
    Rect mark;
    ASSERT_TRUE(LayoutItem("peLi.xml", "gogr", mark));
    const Rect content = ContentOnScreen(people, "peLi.xml");
    EXPECT_TRUE(WaitFor(
        [&] {
            windowtest::Screenshot shot(home / "groups.png");
            return shot.Taken() && Ink(shot, {content.x + mark.x, content.y + mark.y, mark.width, mark.height}) == 0;
        },
        10))
        << "the strip slid to the groups, where no mark shows";

    ASSERT_TRUE(standIn.ClearMisbehaviour());
    ASSERT_TRUE(Focus(main));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(client->Exited(60)) << client->Output();
}

// A picture of each format the framework reads, chosen in the file chooser by its path.
TEST_F(PeopleWindowEndToEndTest, AChosenProfilePictureIsSentAsAJpegOfTheIconsSize)
{
    auto client = StartClient("bob", "builder");
    ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
    const std::string main = MainWindow();
    for (const char* name : {"holiday.jpg", "holiday.png"})
    {
        SCOPED_TRACE(name);
        const std::string picture = home / name;
        ASSERT_EQ(std::system(("convert -size 300x200 gradient:red-blue '" + picture + "'").c_str()), 0)
            << "the picture needs ImageMagick";
        ASSERT_TRUE(ChooseMenuItem(main, "uspr"));
        const std::string profile = WaitForWindow("^User profile$");
        ASSERT_FALSE(profile.empty()) << client->Output();

        ClickAt(ItemOnScreen(profile, {{"uspr.xml", "seic"}}));
        const std::string chooser = WaitForWindow("^Choose a picture$");
        ASSERT_FALSE(chooser.empty()) << client->Output();
        ASSERT_TRUE(Focus(chooser));
        Xdotool("key ctrl+l");
        Xdotool("type --delay 40 '" + picture + "'");
        // The path's completion may take the first Return.
        bool closed = false;
        for (int attempt = 0; attempt < 4 && !closed; ++attempt)
        {
            ASSERT_TRUE(Focus(chooser));
            Xdotool("key Return");
            closed = WaitFor([&] { return WindowNamed("^Choose a picture$").empty(); }, 10);
        }
        ASSERT_TRUE(closed) << "the chooser takes the typed path";
        const std::string before = standIn.LastRequest("5/SaveImage.php");
        ClickAt(ItemOnScreen(profile, {{"uspr.xml", "Okay"}}));

        ASSERT_TRUE(WaitFor([&] { return standIn.LastRequest("5/SaveImage.php") != before; })) << client->Output();
        const std::string sent = standIn.LastRequest("5/SaveImage.php");
        EXPECT_EQ(FieldOf(sent, "imagetype"), "2") << "the user's own picture";
        Rect icon;
        ASSERT_TRUE(LayoutItem("uspr.xml", "icon", icon));
        int width = 0, height = 0;
        ASSERT_TRUE(JpegSize(FieldOf(sent, "data"), width, height)) << sent.substr(0, 200);
        EXPECT_EQ(width, icon.width);
        EXPECT_EQ(height, icon.height);
        ASSERT_TRUE(WaitFor([&] { return WindowNamed("^User profile$").empty(); }, 10));
    }

    ASSERT_TRUE(Focus(main));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(client->Exited(60)) << client->Output();
}

// The receive modes' buttons are bare boxes of their pictures' size, each label beside
// its box: a face stretched over its label distorts the mark.
TEST(UserProfileLayoutTest, EachReceiveModeIsABoxWithItsLabelBeside)
{
    for (const char* family : {"med", "mei", "meg"})
        for (int k = 0; k < 3; ++k)
        {
            const std::string button = family + std::to_string(k);
            const std::string label = std::string(1, family[0]) + family[2] + "l" + std::to_string(k);
            Rect box, text;
            ASSERT_TRUE(LayoutItem("uspr.xml", button, box)) << button;
            ASSERT_TRUE(LayoutItem("uspr.xml", label, text)) << label;
            EXPECT_EQ(box.width, 14) << button;
            EXPECT_EQ(box.height, 14) << button;
            EXPECT_GE(text.x, box.x + box.width) << label;
            EXPECT_LT(std::abs(text.CentreY() - box.CentreY()), 2) << label;
        }
}
}
