// The secondary windows' open states across a restart.
#include "Shell/ClientPanelFixture.h"
#include "Shell/MainWindowStates.h"

namespace paneltest
{
class MainWindowStatesTest : public ClientPanelFixture
{
};

// CloseAll leaves a "0" or "1" setting for the listed windows and OpenAll reads the same settings
// back, so the second half of the test depends on the two "1" values the first half produced.
TEST_F(MainWindowStatesTest, OpenWindowsAreRecordedClosedAndReopenedInListOrder)
{
    OpenWindow("peLi");
    OpenWindow("geow");
    OpenWindow("lgin"); // not in the list: neither recorded nor closed
    VokeriApplication::MainWindowStates::CloseAll(*app.Manager(), engine());
    for (const char* code : {"pepr", "blnd", "spct", "aupl", "aure", "autk", "abou", "chLi", "phot", "plut", "tahi",
                             "mebx", "chDe", "peWi", "oaPa"})
        EXPECT_EQ(engine().settings[std::string("ui.windowstatus.") + code], "0") << code;
    EXPECT_EQ(engine().settings["ui.windowstatus.peLi"], "1");
    EXPECT_EQ(engine().settings["ui.windowstatus.geow"], "1");
    EXPECT_EQ(app.Manager()->FindWindowNamed(kivCode("peLi")), nullptr);
    EXPECT_NE(app.Manager()->FindWindowNamed(kivCode("lgin")), nullptr);

    app.opened.clear();
    engine().settings["ui.windowstatus.pepr"] = "1"; // names no window: nothing opens
    // Text other than "1" must leave the window shut: the journal expected below has no chDe.
    engine().settings["ui.windowstatus.chDe"] = "junk";
    VokeriApplication::MainWindowStates::OpenAll(*app.Manager(), engine());
    // The whole journal is compared, so an extra window, a missing one or a swapped order fails.
    EXPECT_EQ(app.opened, (Journal{"peLi", "geow"}));
}
}
