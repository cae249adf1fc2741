/*
 * Drives a BlindWindow through item hits and through opening it, then compares the calls the
 * application's engine noted or the text put into the window's display item. The fixture makes the
 * window once the base fixture is set up and calls Exit on it before the base is torn down, so
 * that order has to stay. The tests set the engine's state first, act on the window, and compare
 * last.
 */
#include "Shell/BlindWindow.h"

#include "Widgets/ClientWidgetsFixture.h"

#include <gtest/gtest.h>

using namespace clienttest;
using VokeriApplication::BlindWindow;

namespace
{
class BlindWindowTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        ClientWidgetsFixture::SetUp();
        window = new BlindWindow;
        window->Dynamic();
        window->SetApplication(&app);
    }
    void TearDown() override
    {
        window->Exit();
        ClientWidgetsFixture::TearDown();
    }

    BlindWindow* window = nullptr;
};
}

TEST_F(BlindWindowTest, ItsFourButtonsGoStraightToTheEngine)
{
    const struct
    {
        const char* button;
        const char* call;
    } buttons[] = {{"bTal", "TalkStart"},
                   {"bLis", "TalkEnd"},
                   {"bNex", "ChannelSearchForward"},
                   {"bPre", "ChannelSearchBackward"}};
    for (const auto& b : buttons)
    {
        app.engine.Clear();
        window->OnHitName(widgettest::Code(b.button));
        // A hit may leave a channel search pending, and the engine's calls are compared only when
        // that task is done.
        if (window->ChannelSearching().Pending())
            windowtest::AwaitTask(app.clock, window->ChannelSearching());
        EXPECT_EQ(app.engine.calls, (std::vector<std::string>{b.call})) << b.button;
    }
    app.engine.Clear();
    window->OnHitName(kivCode("disp"));
    EXPECT_TRUE(app.engine.calls.empty()) << "other hits go to the window's base";
}

TEST_F(BlindWindowTest, WithoutAnEngineTheButtonsDoNothing)
{
    app.engineMade = false;
    for (const char* button : {"bTal", "bLis", "bNex", "bPre"})
        window->OnHitName(widgettest::Code(button));
    EXPECT_TRUE(app.engine.calls.empty());
}

TEST_F(BlindWindowTest, OpensOnTheChannelTheEngineIsOn)
{
    auto* number = new kivUbo;
    number->Dynamic();
    number->SetSignature(kivCode("disp"));
    ASSERT_TRUE(window->ChildsAdd(number));
    const struct
    {
        // The last two digits go behind the dot and both halves are padded: 1234 gives 12.34 and
        // 42 gives 00.42. Zero shows dashes, not 00.00.
        int channel;
        const char* shown;
    } cases[] = {{1234, "12.34"}, {42, "00.42"}, {0, "--.--"}};
    for (const auto& c : cases)
    {
        app.engine.session.channel = c.channel;
        window->OnOpen();
        EXPECT_STREQ(number->GetText(), c.shown) << c.channel;
    }
}
