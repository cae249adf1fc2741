// The people selector end to end: the program of the build tree, the administrator of a
// family channel on the stand-in whose allowed talkers are already six, one over the
// limit. Confirming them in the selector is refused by a dialog, which must take the
// click that closes it although the selector holds the application.
#include "ClientSession.h"

#include <gtest/gtest.h>

namespace
{
using namespace desktop;

std::string FamilyWorld()
{
    return SeededWorld("family.world", "account 1 alice wonderland alice@example.org\n"
                                       "channel 1000 0 9 Welcome\n"
                                       "channel 1234 0 9 Home\n"
                                       "admin 1234 1\n"
                                       "adminfield 1234 type 1\n"
                                       "adminfield 1234 ChannelAccessMode 2\n"
                                       "adminfield 1234 restricted 2 3 4 5 6 7\n");
}

class PeopleSelectorEndToEndTest : public ClientSession
{
protected:
    PeopleSelectorEndToEndTest() : ClientSession(FamilyWorld()) {}
};

TEST_F(PeopleSelectorEndToEndTest, TheLimitsDialogAnswersOverTheSelector)
{
    auto client = StartClient("alice", "wonderland");
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    const std::string main = MainWindow();
    ASSERT_TRUE(Focus(main));
    Xdotool("type --delay 100 1234");
    ASSERT_TRUE(client->WaitForLine("Channel 12.34")) << client->Output();

    ASSERT_TRUE(ChooseMenuItem(main, "admi"));
    const std::string administration = WaitForWindow("^Family channel administration$");
    ASSERT_FALSE(administration.empty()) << client->Output();
    ASSERT_TRUE(WaitFor([&] { return !standIn.LastRequest("5/GetAdmin.php").empty(); })) << client->Output();
    sleep(1);
    ClickAt(ItemOnScreen(administration, {{"adfc.xml", "edi2"}}));
    const std::string selector = WaitForWindow("^Allowed talkers$");
    ASSERT_FALSE(selector.empty()) << client->Output();
    ClickAt(ItemOnScreen(selector, {{"peos.xml", "Okay"}}));
    const std::string dialog = WaitForWindow("^Vokeri$", 20);
    ASSERT_FALSE(dialog.empty()) << client->Output();
    sleep(1);
    ClickAt(ItemOnScreen(dialog, {{"usdl.xml", "but0"}}));
    EXPECT_TRUE(WaitFor([] { return WindowNamed("^Vokeri$").empty(); }, 20)) << "the dialog took the click";
    EXPECT_FALSE(WindowNamed("^Allowed talkers$").empty()) << "the selector stays";

    ClickAt(ItemOnScreen(selector, {{"peos.xml", "Canc"}}));
    ASSERT_TRUE(WaitFor([] { return WindowNamed("^Allowed talkers$").empty(); }, 20));
    ClickAt(ItemOnScreen(administration, {{"adfc.xml", "Canc"}}));
    ASSERT_TRUE(WaitFor([] { return WindowNamed("^Family channel administration$").empty(); }, 20));
    ASSERT_TRUE(Focus(main));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(client->Exited(60)) << client->Output();
}
}
