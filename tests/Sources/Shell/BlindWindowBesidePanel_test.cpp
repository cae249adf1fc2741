// The compact window opened beside the main window, as the client's window manager makes it.
#include "Shell/BlindWindow.h"

#include "Windows/WindowFixture.h"
#include "kivUiContainer.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::BlindWindow;

namespace
{
// The main panel's channel dial: it keeps the number it shows as its value.
class Dial : public kivUbo
{
public:
    void OnSetValue(long value) override { number = value; }
    long OnGetValue() override { return number; }

private:
    long number = 0;
};

class BlindWindowBesidePanelTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<BlindWindow>("blnd");
        WindowFixture::SetUp();
    }
};
}

// The panel's dial may be on a channel the engine has not made current yet (its join
// waits for the service): the compact window shows what the dial shows.
TEST_F(BlindWindowBesidePanelTest, OpensOnTheChannelTheMainPanelShows)
{
    kivUbo* main = app.CreateWindowNamed(kivCode("main"));
    ASSERT_NE(main, nullptr);
    auto* panel = new kivUiContainer;
    panel->Dynamic();
    panel->SetSignature(kivCode("pane"));
    ASSERT_TRUE(main->ChildsAdd(panel));
    auto* dial = new Dial;
    dial->Dynamic();
    dial->SetSignature(kivCode("disp"));
    ASSERT_TRUE(panel->ChildsAdd(dial));
    dial->SetValue(1000);
    engine().session.channel = 0;
    kivUbo* compact = Open<BlindWindow>("blnd");
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(Text(compact->GetItemNamed(kivCode("disp"))), "10.00");
}
