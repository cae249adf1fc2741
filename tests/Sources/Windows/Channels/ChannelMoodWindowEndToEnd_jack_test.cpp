// The channel presentation window in the real program: alice, who administrates the
// lobby, opens it from the menu; it shows the lobby's icon from the service, and a new
// description saved there goes through the administration record (read, then written
// whole) and a join of the lobby again, after which the service's record carries it.
// (Request bodies are read as sent: form-encoded, the blank as %20.)
#include "Windows/Channels/ChannelSession.h"

#include <csignal>
#include <regex>

namespace
{
using namespace desktop;
using channelwindows::ChannelSession;

class ChannelMoodWindowEndToEnd : public ChannelSession
{
protected:
    Rect Item(const std::string& item) { return ItemOnScreen(window, {{"chmo.xml", item}}); }

    // Types a new description into the open window and saves it; true once the
    // client joined the lobby again.
    bool SaveNewDescription(const std::string& description)
    {
        if (!Focus(window))
            return false;
        ClickAt(Item("desc"));
        Xdotool("key ctrl+a");
        Xdotool("type --delay 50 '" + description + "'");
        const int joins = client->Count("Channel 12.34\n");
        ClickAt(Item("Okay"));
        return WaitFor([&] { return client->Count("Channel 12.34\n") > joins; });
    }

    std::string window;
};

TEST_F(ChannelMoodWindowEndToEnd, ANewDescriptionIsSavedAndTheChannelJoinedAgain)
{
    StartUser("alice", "wonderland");
    TuneTo("1234");
    window = OpenFromMenu("chmo", "^Channel presentation$");
    ASSERT_FALSE(window.empty()) << client->Output();
    const Rect icon = Item("icon");
    EXPECT_TRUE(WaitForPixel(icon.CentreX(), icon.CentreY(), channelwindows::kLobbyIconColour));

    ASSERT_TRUE(SaveNewDescription("Quiet lobby")) << client->Output();
    EXPECT_TRUE(WaitFor([&] { return WindowNamed("^Channel presentation$").empty(); })) << "saving closes";
    const std::string read = standIn.LastRequest("5/GetAdmin.php");
    std::smatch session;
    ASSERT_TRUE(std::regex_search(read, session, std::regex("sessionID=([0-9A-F]+)"))) << read;
    const std::string saved = standIn.LastRequest("5/SaveAdmin.php");
    EXPECT_NE(saved.find("<Description>Quiet%20lobby</Description>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<ChannelTitle>Lobby</ChannelTitle>"), std::string::npos) << "the rest as read\n" << saved;

    // The service's record of the lobby now carries it.
    std::string record;
    ASSERT_TRUE(standIn.Post("5/GetAdmin.php", "sessionID=" + session[1].str() + "&", record));
    EXPECT_NE(record.find("<Description>Quiet lobby</Description>"), std::string::npos) << record;
}
} // namespace

// The channel list the client keeps between runs has no web address; after a restart
// the lobby's address still reaches the window from the service and survives a save.
TEST_F(ChannelMoodWindowEndToEnd, TheWebAddressSurvivesASaveAfterARestart)
{
    StartUser("alice", "wonderland");
    TuneTo("1234");
    kill(client->Pid(), SIGTERM); // quits as the menu's Quit does
    ASSERT_TRUE(client->Exited(60)) << client->Output();

    client = StartClientWith(home / "alice.xml", "alice", "wonderland", "again.log");
    ASSERT_TRUE(client->WaitForLine("Channel 12.34")) << "the client starts on the lobby again\n" << client->Output();
    main = MainWindow();
    window = OpenFromMenu("chmo", "^Channel presentation$");
    ASSERT_FALSE(window.empty()) << client->Output();
    ASSERT_TRUE(SaveNewDescription("Busy lobby")) << client->Output();
    const std::string saved = standIn.LastRequest("5/SaveAdmin.php");
    EXPECT_NE(saved.find("<Description>Busy%20lobby</Description>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Web>https%3A%2F%2Flobby%2Eexample%2Eorg</Web>"), std::string::npos) << saved;
}
