/*
 * Checks what the GPS settings window shows from the stored settings, what saving writes and in
 * which order, and how the window behaves while the city is looked up. GpsWindowWithList steps in
 * where the window's items are created and supplies ControlStandIn objects for four of them, so a
 * test can read their values and labels. A test puts its settings into the engine first and calls
 * OpenWindow afterwards, because the window fills its items on opening. Its effects are then read
 * from the engine's recorded calls, the pane commands and the destroyed mark.
 */
#include "Windows/Map/GpsSetupWindow.h"

#include "Windows/WindowFixture.h"
#include "kivObjectsList.h"
#include "kivUiBehave_button.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::GpsSetupWindow;

namespace
{
// A native control's stand-in (the headless window makes no native controls): it keeps
// its value, its text, whether it is active and, for the period list, the labels it was given.
class ControlStandIn : public kivUbo
{
public:
    void SetValue(long newValue) override { value = newValue; }
    long GetValue() override { return value; }
    void SetActive(bool isActive) override { active = isActive; }
    bool IsActive() override { return active; }
    void SetAttributeObject(unsigned long code, kivObject* object) override
    {
        // Only the list's content is kept; other attributes are ignored.
        if (code != kivCode("cont"))
            return;
        // A new list replaces the old labels, so filling the control twice does not double them.
        // The texts are copied into strings and do not depend on the list afterwards.
        labels.clear();
        for (kivObject* element : *dynamic_cast<kivObjectsList*>(object))
            labels.push_back(dynamic_cast<kivText*>(element)->c_text());
    }

    // No list index is -1, so a period of 0 or 1 in a test must have been set by the window.
    long value = -1;
    // Starts as true, so finding a control inactive shows that the window switched it off.
    bool active = true;
    std::vector<std::string> labels;
};

class GpsWindowWithList : public GpsSetupWindow
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override
    {
        for (const char* control : {"gpsu", "city", "mod0", "gpsd"})
            if (name == Code(control))
                return new ControlStandIn;
        return GpsSetupWindow::OnNewObject(family, kind, name);
    }
};

class GpsSetupWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // The GPS window is not opened here, so that a test can store its settings before calling
        // OpenWindow.
        app.Register<GpsWindowWithList>("gpss");
        WindowFixture::SetUp();
        OpenMainWindow();
    }

    void OpenWindow()
    {
        window = Open<GpsWindowWithList>("gpss");
        ASSERT_NE(window, nullptr);
        periods = dynamic_cast<ControlStandIn*>(window->GetItemNamed(kivCode("gpsu")));
        ASSERT_NE(periods, nullptr);
        // Drops what was recorded while opening, so the call lists and counts below start with the
        // test's own actions.
        engine().Clear();
    }
    // Saves and waits for the city's look-up to answer.
    void Save()
    {
        window->OnHitName(kivCode("Okay"));
        // Pressing Okay only starts the look-up. Applying the settings and closing the window
        // follow its answer, so checks made before this wait would come too early.
        AwaitTask(window->Locating());
    }
    bool SaveActive()
    {
        auto* button = dynamic_cast<kivUiBehave_button*>(window->GetItemNamed(kivCode("Okay"))->GetBehaviour());
        return button && button->IsActiveBehaviour();
    }

    Headless<GpsWindowWithList>* window = nullptr;
    ControlStandIn* periods = nullptr;
};
}

TEST_F(GpsSetupWindowTest, ShowsTheStoredPeriodCityAndPositionWithTheDeviceSourceOff)
{
    engine().settings = {
        {"public.gps.updatetime", "60"}, {"public.gps.city", "Torino"}, {"public.gps.position", "45.07, 7.68,0"}};
    OpenWindow();
    EXPECT_EQ(periods->labels, (std::vector<std::string>{"15 secondi", "1 minuto", "5 minuti"}));
    // The labels stand for 15, 60 and 300 seconds, so a stored 60 selects index 1.
    EXPECT_EQ(periods->value, 1);
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("city"))), "Torino");
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("lati"))), "45.07");
    // The position is cut at its commas: "45.07, 7.68,0" gives "45.07" and " 7.68" with its space,
    // and the third part is not shown.
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("long"))), " 7.68");
    EXPECT_FALSE(window->GetItemNamed(kivCode("gpsd"))->IsActive());
    EXPECT_FALSE(window->GetItemNamed(kivCode("mod0"))->IsActive());
    // The source is shown as chosen although the user cannot change it.
    EXPECT_NE(window->GetItemNamed(kivCode("mod0"))->GetValue(), 0);
}

TEST_F(GpsSetupWindowTest, SavingWritesThePeriodAndCityThenGeocodesAppliesAndCloses)
{
    engine().settings = {{"public.gps.updatetime", "60"}, {"public.gps.city", "Torino"}};
    OpenWindow();
    Save();
    // The order matters: both settings are written before the look-up starts, and the settings are
    // applied after it. As the whole list is compared, an extra write by the window would fail
    // here.
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"WriteSetting(public.gps.updatetime, 60)",
                                                        "WriteSetting(public.gps.city, Torino)",
                                                        "SetUserLocationFromAddress", "ApplyRuntimeSettings"}));
    EXPECT_TRUE(window->destroyed);
    EXPECT_EQ(engine().settings.count("public.gps.position"), 0u) << "the position is the engine's to write";
}

TEST_F(GpsSetupWindowTest, AnUnknownOrMissingPeriodShowsAndSavesFifteenSeconds)
{
    for (const char* stored : {"45", "abc", ""})
    {
        // Assigning the whole map removes the "15" saved by the previous round, and it leaves no
        // position, so the latitude must be blank.
        engine().settings = {{"public.gps.updatetime", stored}};
        OpenWindow();
        EXPECT_EQ(periods->value, 0) << stored;
        Save();
        EXPECT_EQ(engine().settings["public.gps.updatetime"], "15") << stored;
        // Read after Save has closed the window, so the test relies on the headless object
        // outliving its destroyed mark.
        EXPECT_EQ(Text(window->GetItemNamed(kivCode("lati"))), "") << stored;
    }
}

TEST_F(GpsSetupWindowTest, CancelClosesWithoutWriting)
{
    OpenWindow();
    window->OnHitName(kivCode("Canc"));
    EXPECT_TRUE(window->destroyed);
    EXPECT_TRUE(engine().calls.empty());
}

TEST_F(GpsSetupWindowTest, ThePageButtonsAskTheMainPanelToOpenTheirPages)
{
    OpenWindow();
    window->OnHitName(kivCode("Gmap"));
    window->OnHitName(kivCode("Geob"));
    // Set while the window is already open: the second press must use it, so the address is looked
    // up at the press and not on opening.
    engine().settings["private.gps.addresslocator"] = "https://locator.example/";
    window->OnHitName(kivCode("Geob"));
    ASSERT_EQ(paneCommands.size(), 3u);
    EXPECT_EQ(paneCommands[0].rfind("brow http://", 0), 0u) << paneCommands[0];
    EXPECT_NE(paneCommands[0].find("/app/locateplace.html"), std::string::npos) << paneCommands[0];
    EXPECT_EQ(paneCommands[1], std::string("brow ") + GpsSetupWindow::kDefaultAddressLocator);
    EXPECT_EQ(paneCommands[2], "brow https://locator.example/");
    EXPECT_FALSE(window->destroyed);
}

// While the service is silent about the city the window keeps answering with Save off
// and saves once; the answer applies the settings and closes it, and a window closed
// meanwhile drops the answer.
TEST_F(GpsSetupWindowTest, TheCitysLookUpWaitsWithSaveOff)
{
    const struct
    {
        const char* what;
        bool closedMeanwhile;
        // How often the settings must be applied in this case.
        int applied;
    } cases[] = {
        {"answered", false, 1},
        {"closed meanwhile", true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenWindow();
        // Holds back the service's answer until Open below. It has to come before Okay, or the
        // look-up could finish at once.
        engine().stall.Close();
        window->OnHitName(kivCode("Okay"));
        EXPECT_FALSE(SaveActive());
        // A second press while Save is off must start nothing, which the counts of 1 below
        // confirm.
        window->OnHitName(kivCode("Okay"));
        paneCommands.clear();
        window->OnHitName(kivCode("Geob"));
        app.clock.Advance(0.25);
        EXPECT_EQ(paneCommands.size(), 1u) << "a page button lands while the look-up waits";
        EXPECT_FALSE(window->destroyed);
        if (c.closedMeanwhile)
            window->OnHitName(kivCode("Canc"));
        engine().stall.Open();
        // The gate is opened first, since the look-up's thread cannot finish while its call is
        // held. The task is awaited after that, so the answer has been handled, or dropped, before
        // the counts are read.
        VokeriApplication::EngineTask::AwaitThreads();
        AwaitTask(window->Locating());
        // Only the start of the call is given, so the city's value does not matter. The write and
        // the look-up come before Cancel and count once in both cases; only applying depends on
        // the window still being open.
        EXPECT_EQ(engine().Count("WriteSetting(public.gps.city"), 1);
        EXPECT_EQ(engine().Count("SetUserLocationFromAddress"), 1);
        EXPECT_EQ(engine().Count("ApplyRuntimeSettings"), c.applied);
        EXPECT_TRUE(window->destroyed);
    }
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}
