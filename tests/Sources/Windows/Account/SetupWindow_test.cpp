/*
 * Tests the preferences window from the stored settings to its items and back to the settings.
 * GivenSetupWindow replaces the reading of devices and hot keys with lists the test fills, so the
 * results don't depend on the machine. The lists and the engine's settings have to be in place
 * before Open. Okay is then checked by the exact order of the journal's writes.
 */
#include "Windows/Account/SetupWindow.h"

#include "Windows/Account/AccountWindowFixture.h"
#include "kivTextsList.h"

#include <string>
#include <vector>

using accounttest::Journal;

namespace
{
using Names = std::vector<std::string>;

// The preferences window on devices and hot keys the test gives.
class GivenSetupWindow : public VokeriApplication::SetupWindow
{
public:
    // The application creates the window from its class, so the test has no object to fill
    // beforehand and the lists are static. They outlive a test, which is why the fixture's SetUp
    // assigns them again.
    static Names inputs, outputs, keys;

protected:
    void ReadAudioDevices(kivTextsList& inputList, kivTextsList& outputList) override
    {
        Fill(inputList, inputs);
        Fill(outputList, outputs);
    }
    void ReadHotKeys(kivTextsList& keyList) override { Fill(keyList, keys); }

private:
    static void Fill(kivTextsList& list, const Names& names)
    {
        // Emptied first, so that a second reading replaces the names instead of adding them twice.
        list.CleanAll();
        for (const std::string& name : names)
            list.Add(name.c_str());
    }
};
Names GivenSetupWindow::inputs, GivenSetupWindow::outputs, GivenSetupWindow::keys;

class SetupWindowTest : public accounttest::AccountWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountWindowFixture::SetUp());
        app->Make<GivenSetupWindow>("setp");
        // "Headset" stands second in both lists, so a chooser showing it has the value 1 and can't
        // be confused with the fallback to the first entry.
        GivenSetupWindow::inputs = {"Mic A", "Headset"};
        GivenSetupWindow::outputs = {"Speakers", "Headset"};
        GivenSetupWindow::keys = {"F9", "F10", "Pause"};
    }
    // Tells a setting that was never written from one stored as the empty text.
    std::string Setting(const char* key)
    {
        auto found = engine().settings.find(key);
        return found == engine().settings.end() ? "(missing)" : found->second;
    }
};
}

TEST_F(SetupWindowTest, TheChoosersShowTheStoredDeviceOrElseTheFirst)
{
    // A stored device that is not present, such as "Old USB mic", shows the first one but keeps
    // its setting. The last row shows that names are compared with regard to case.
    const struct
    {
        const char* stored; // null: no setting
        const char* shown;
        const char* storedAfter;
    } cases[] = {{nullptr, "Mic A", "Mic A"},
                 {"Headset", "Headset", "Headset"},
                 {"Old USB mic", "Mic A", "Old USB mic"},
                 {"headset", "Mic A", "headset"}};
    for (const auto& c : cases)
    {
        // The row before may have left a value, and the first row needs the setting to be absent.
        engine().settings.erase("audiodevice.input");
        if (c.stored)
            engine().settings["audiodevice.input"] = c.stored;
        Open<GivenSetupWindow>("setp");
        EXPECT_EQ(Text("Inps"), c.shown) << (c.stored ? c.stored : "(missing)");
        EXPECT_EQ(Value("Inps"), c.shown == std::string("Headset") ? 1 : 0);
        EXPECT_TRUE(Active("Inps"));
        EXPECT_EQ(Setting("audiodevice.input"), c.storedAfter) << "only a missing setting gets the default";
        EXPECT_EQ(Text("Outs"), "Speakers");
        Hit("Canc");
        // The next row must open a new window, so the old one has to be gone first.
        ASSERT_TRUE(windowtest::RunUntil([&] { return !IsOpen("setp"); }));
    }
}

TEST_F(SetupWindowTest, WithoutInputDevicesTheChooserIsOffAndNothingIsWrittenUntilSaved)
{
    GivenSetupWindow::inputs = {};
    Open<GivenSetupWindow>("setp");
    EXPECT_FALSE(Active("Inps"));
    EXPECT_TRUE(Active("Outs"));
    EXPECT_EQ(Setting("audiodevice.input"), "(missing)");
    Hit("Okay");
    EXPECT_EQ(engine().calls.front(), "WriteSetting(audiodevice.input, )");
}

TEST_F(SetupWindowTest, CancelStoresNothingButTheMainPanelStillReconnects)
{
    Open<GivenSetupWindow>("setp");
    Hit("cbso", 1);
    Hit("Canc");
    EXPECT_EQ(engine().calls, (Journal{"Hide", "pane prrl", "Destroy"}));

    // The close box cancels too.
    Open<GivenSetupWindow>("setp")->Destroy();
    // Here the window is destroyed before the main panel gets its command; with the cancel button
    // it is the other way round.
    EXPECT_EQ(engine().calls, (Journal{"Destroy", "pane prrl"}));
}

TEST_F(SetupWindowTest, TheOptionsShowTheirSettingsAndAreSavedInOrder)
{
    engine().settings = {
        {"public.cbsounds", "1"},         {"private.usedebugserver", "yes"}, {"public.disableusersupdates", "1"},
        {"public.prefersenglish", "1"},   {"audiodevice.directx", "1"},      {"ui.talkhotkey", "F10"},
        {"audiodevice.output", "Headset"}};
    Open<GivenSetupWindow>("setp");
    EXPECT_EQ(Value("cbso"), 1);
    EXPECT_EQ(Value("dbsv"), 0) << "only \"1\" is on";
    EXPECT_EQ(Value("dsup"), 1);
    EXPECT_EQ(Value("flta"), 0);
    EXPECT_EQ(Value("enlo"), 1);
    // The item is hidden but still carries its setting, which the save below writes back as 1.
    EXPECT_FALSE(window->GetItemNamed(kivCode("dxau"))->IsVisible());
    EXPECT_EQ(Value("dxau"), 1);
    EXPECT_EQ(Value("hotk"), 1);
    EXPECT_EQ(Text("hots"), "F10");
    EXPECT_TRUE(Active("hots"));

    Hit("flta", 1);
    Hit("cbso", 0);
    Hit("Okay");
    // The two boxes hit above are saved with their new values. The debug server's "yes" was read
    // as off and is therefore written as 0, and the input, which had no setting, as the first
    // device.
    EXPECT_EQ(engine().calls,
              (Journal{"WriteSetting(audiodevice.input, Mic A)", "WriteSetting(audiodevice.output, Headset)",
                       "WriteSetting(public.cbsounds, 0)", "WriteSetting(private.usedebugserver, 0)",
                       "WriteSetting(audiodevice.directx, 1)", "WriteSetting(public.disableusersupdates, 1)",
                       "WriteSetting(public.flushqueuewhentalk, 1)", "WriteSetting(public.messagereceivedfeed, 0)",
                       "WriteSetting(public.prefersenglish, 1)", "WriteSetting(ui.prefsreviewversion, 1)",
                       "WriteSetting(ui.talkhotkey, F10)", "Hide", "pane prrl", "Destroy"}));
}

TEST_F(SetupWindowTest, TheHotKeyChooserFollowsItsBoxAndOffStoresTheEmptyText)
{
    Open<GivenSetupWindow>("setp");
    EXPECT_EQ(Value("hotk"), 0);
    EXPECT_FALSE(Active("hots"));
    Hit("hotk", 1);
    EXPECT_TRUE(Active("hots"));
    EXPECT_EQ(Text("hots"), "F9") << "the first key when none was chosen";
    Hit("hotk", 0);
    EXPECT_FALSE(Active("hots"));
    Hit("Okay");
    // Switching the box off discards the "F9" shown a moment ago.
    EXPECT_TRUE(engine().Called("WriteSetting(ui.talkhotkey, )"));
}

TEST_F(SetupWindowTest, ThePortBoxEnablesItsField)
{
    Open<GivenSetupWindow>("setp");
    Hit("inco", 1);
    EXPECT_TRUE(Active("edpo"));
    Hit("inco", 0);
    EXPECT_FALSE(Active("edpo"));
}
