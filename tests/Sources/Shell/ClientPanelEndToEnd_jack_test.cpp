// The main panel in the real program, where only the running program shows a fault:
// a service notice that stays open while the engine goes on reporting, and the Help
// menu's pages fetched from the service's own server.
#include "ClientSession.h"

#include <gtest/gtest.h>

namespace
{
using namespace desktop;

// bob (2) finds a notice waiting at his log-in.
const char kWorld[] = "account 1 alice wonderland alice@example.org\n"
                      "account 2 bob builder bob@example.org\n"
                      "channel 1000 0 9 Welcome\n"
                      "notice 2 Maintenance tonight.\n";

class ClientPanelEndToEnd : public ClientSession
{
protected:
    ClientPanelEndToEnd() : ClientSession(WorldFile()) {}

    static std::string WorldFile() { return SeededWorld("notice.world", kWorld); }
};

TEST_F(ClientPanelEndToEnd, TheWindowGoesOnShowingTheChannelWhileANoticeIsOpen)
{
    auto client = StartClient("bob", "builder");
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    ASSERT_FALSE(MainWindow().empty());
    const std::string notice = WaitForWindow("^Vokeri$");
    ASSERT_FALSE(notice.empty()) << "the notice opens\n" << client->Output();

    auto peer = StartPeer("alice", "wonderland", 1000, {"--seconds", "30"});
    EXPECT_TRUE(client->WaitForLine("On the air: bob alice") || client->Printed("On the air: alice bob"))
        << "a peer's arrival shows while the notice is open\n"
        << client->Output();
    EXPECT_FALSE(WindowNamed("^Vokeri$").empty()) << "the notice is still open";

    // The program ends with the test, the notice still open.
}

TEST_F(ClientPanelEndToEnd, TheHelpMenusPagesComeFromTheServicesServer)
{
    InstallPageFetcher();
    auto client = StartClient("alice", "wonderland");
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    const std::string window = MainWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(ChooseMenuItem(window, "brhi"));
    EXPECT_TRUE(WaitFor([&] { return standIn.PageVisits("/history.html") == 1; })) << client->Output();
    ASSERT_TRUE(ChooseMenuItem(window, "brbu"));
    EXPECT_TRUE(WaitFor([&] { return standIn.PageVisits("/buyachannel.html") == 1; })) << client->Output();
    ASSERT_TRUE(Focus(window));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(client->Exited(60)) << client->Output();
}
}
