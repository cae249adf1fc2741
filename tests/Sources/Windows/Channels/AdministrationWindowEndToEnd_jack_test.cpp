// The channel administration window end to end: the program of the build tree, logged in
// as the administrator of its channel on the stand-in, opens Channel > Channel
// administration, which reads the record; the co-administrators change in the people
// selector, and a save sends the record back with the user's changes and every field the
// window does not show as the service holds it. With the read failing,
// the window saves nothing.
#include "ClientSession.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using namespace desktop;

constexpr char kTitle[] = "^Channel administration$";
constexpr char kLayout[] = "admi.xml";

// alice administrates 1234; its record holds a value in every field, most of which no
// item of the window shows.
std::string AdministrationWorld()
{
    return SeededWorld("administration.world", "account 1 alice wonderland alice@example.org\n"
                                               "account 2 bob builder bob@example.org\n"
                                               "channel 1000 0 9 Welcome\n"
                                               "channel 1234 0 9 Lobby\n"
                                               "admin 1234 1\n"
                                               "adminfield 1234 Description Waves and sand\n"
                                               "adminfield 1234 DescriptionDesktop Sand and waves\n"
                                               "adminfield 1234 Web https://example.org/lobby\n"
                                               "adminfield 1234 details Open all day\n"
                                               "adminfield 1234 ChannelAccessMode 1\n"
                                               "adminfield 1234 UserCredits 9\n"
                                               "adminfield 1234 BellEnableBreak 1\n"
                                               "adminfield 1234 HideNumberOnPlates 1\n"
                                               "adminfield 1234 cy 39\n"
                                               "adminfield 1234 lang 2\n"
                                               "adminfield 1234 type 3\n"
                                               "adminfield 1234 limit 25\n"
                                               "adminfield 1234 coadmin 2\n"
                                               "adminfield 1234 restricted 2\n"
                                               "adminfield 1234 listenOnly 2\n"
                                               "adminfield 1234 excluded 7 8\n");
}

std::string Element(const std::string& text, const std::string& name)
{
    std::smatch found;
    const std::regex element("<" + name + ">(.*?)</" + name + ">");
    return std::regex_search(text, found, element) ? found[1].str() : std::string("(none)");
}

class AdministrationWindowEndToEndTest : public ClientSession
{
protected:
    AdministrationWindowEndToEndTest() : ClientSession(AdministrationWorld()) {}

    std::string OpenAdministration(const std::string& mainWindow)
    {
        if (!ChooseMenuItem(mainWindow, "admi"))
            return "";
        return WaitForWindow(kTitle);
    }
    bool Closed()
    {
        return WaitFor([] { return WindowNamed(kTitle).empty(); });
    }
    Rect Item(const std::string& window, const std::string& item) { return ItemOnScreen(window, {{kLayout, item}}); }
    // Waits until the script has a request that is not `before`.
    bool NewRequest(const std::string& script, const std::string& before)
    {
        return WaitFor([&] {
            const std::string last = standIn.LastRequest(script);
            return !last.empty() && last != before;
        });
    }
};

TEST_F(AdministrationWindowEndToEndTest, SavesTheRecordWholeAndNothingAfterAFailedRead)
{
    auto client = StartClient("alice", "wonderland");
    ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
    const std::string main = MainWindow();
    ASSERT_FALSE(main.empty()) << client->Output();
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    ASSERT_TRUE(Focus(main));
    Xdotool("type --delay 100 1234");
    ASSERT_TRUE(client->WaitForLine("Channel 12.34")) << client->Output();

    // The window reads the record once it is up; clicks wait for the read to end.
    std::string window = OpenAdministration(main);
    ASSERT_FALSE(window.empty()) << client->Output();
    ASSERT_TRUE(NewRequest("5/GetAdmin.php", "")) << client->Output();
    const Rect save = Item(window, "Okay");
    ASSERT_GT(save.width, 0);
    ClickAt(Item(window, "advi"));
    ASSERT_TRUE(WaitFor([&] {
        windowtest::Screenshot shot(home / "administration.png");
        const Rect content = ContentOnScreen(window, kLayout);
        return shot.Taken() &&
               !(shot.At(save.CentreX(), save.CentreY()) == shot.At(content.x + content.width - 4, content.y + 4));
    })) << "the window is drawn: the save button stands out of the background";
    // The co-administrators are chosen in the people selector: alice, first by name,
    // joins bob.
    ClickAt(Item(window, "edi1"));
    const std::string selector = WaitForWindow("^Co-Administrators$");
    ASSERT_FALSE(selector.empty()) << client->Output();
    ClickAt(ItemOnScreen(selector, {{"peos.xml", "list"}, {"peosrow.xml", "enab"}}));
    ClickAt(ItemOnScreen(selector, {{"peos.xml", "Okay"}}));
    ASSERT_TRUE(WaitFor([] { return WindowNamed("^Co-Administrators$").empty(); })) << client->Output();
    ClickAt(save);
    ASSERT_TRUE(NewRequest("5/SaveAdmin.php", "")) << client->Output();
    ASSERT_TRUE(Closed()) << "a save the service took closes the window";

    const std::string saved = standIn.LastRequest("5/SaveAdmin.php");
    // Texts as the client escapes them: every byte but letters and digits as "%XX".
    const std::pair<const char*, const char*> fields[] = {
        {"ChannelTitle", "Lobby"},
        {"Description", "Waves%20and%20sand"},
        {"DescriptionDesktop", "Sand%20and%20waves"},
        {"Web", "https%3A%2F%2Fexample%2Eorg%2Flobby"},
        {"details", "Open%20all%20day"},
        {"Administrated", "1"},
        {"ChannelNameAndAdminAreReserverd", "1"}, // the user's change
        {"ChannelAccessMode", "1"},
        {"UserCredits", "9"},
        {"BellEnableCoadmins", "0"},
        {"BellEnableBreak", "1"},
        {"HideNumberOnPlates", "1"},
        {"cy", "39"},
        {"lang", "2"},
        {"type", "3"},
        {"limit", "25"},
        {"coadmin", "<id>1</id><id>2</id>"},
        {"restricted", "<id>2</id>"},
        {"listenOnly", "<id>2</id>"},
        {"excluded", "<id>7</id><id>8</id>"},
    };
    for (const auto& field : fields)
        EXPECT_EQ(Element(saved, field.first), field.second) << field.first << " in " << saved;

    // A read without reply leaves nothing to save: the save button does nothing.
    std::string reply;
    ASSERT_TRUE(standIn.Post("5/GetAdmin.php", "probe", reply));
    ASSERT_TRUE(standIn.Post("5/SaveAdmin.php", "probe", reply));
    ASSERT_TRUE(standIn.Misbehave("5/GetAdmin.php", "silent", false));
    window = OpenAdministration(main);
    ASSERT_FALSE(window.empty()) << client->Output();
    ASSERT_TRUE(NewRequest("5/GetAdmin.php", "probe")) << client->Output();
    ClickAt(Item(window, "Okay"));
    ClickAt(Item(window, "Canc"));
    ASSERT_TRUE(Closed()) << "the window still closes";
    EXPECT_EQ(standIn.LastRequest("5/SaveAdmin.php"), "probe") << "nothing was saved after the failed read";

    ASSERT_TRUE(Focus(main));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(client->Exited(60)) << client->Output();
}
}
