// The audio test in the real program: bob opens Preferences > Audio test on the JACK
// server's device while a feeder plays a loud tone into every JACK input; the input
// meter's bar fills on the screen while the test runs.
#include "ClientSession.h"
#include "JackFeeder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
using namespace desktop;

// The meter's pixels that are coloured (the fill), not the trough's greys.
int FilledPixels(const windowtest::Screenshot& shot, const Rect& meter)
{
    int filled = 0;
    for (int y = meter.y; y < meter.y + meter.height; ++y)
        for (int x = meter.x; x < meter.x + meter.width; ++x)
        {
            const windowtest::Rgb pixel = shot.At(x, y);
            filled += std::abs(pixel.red - pixel.blue) > 40;
        }
    return filled;
}

class AudioTestWindowEndToEndTest : public ClientSession
{
};

TEST_F(AudioTestWindowEndToEndTest, TheInputMeterFillsWithTheMicrophone)
{
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.8f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / 44100));
    JackFeeder microphone(tone);
    ASSERT_TRUE(microphone.Running());
    auto client = StartClient("bob", "builder", {{"audiodevice.input", "system"}, {"audiodevice.output", "system"}});
    ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
    ASSERT_TRUE(ChooseMenuItem(MainWindow(), "prfs"));
    const std::string preferences = WaitForWindow("^Preferences$");
    ASSERT_FALSE(preferences.empty()) << client->Output();
    ClickAt(ItemOnScreen(preferences, {{"setp.xml", "test"}}));
    const std::string test = WaitForWindow("^Audio test$");
    ASSERT_FALSE(test.empty()) << client->Output();
    const Rect meter = ItemOnScreen(test, {{"tsta.xml", "lvin"}});
    EXPECT_EQ(FilledPixels(windowtest::Screenshot(home / "idle.png"), meter), 0)
        << "the meter is empty before the test";

    ClickAt(ItemOnScreen(test, {{"tsta.xml", "run3"}}));
    int filled = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            microphone.ConnectToInputs(); // the test's stream is a JACK client of its own, made on the click
            filled = FilledPixels(windowtest::Screenshot(home / "test.png"), meter);
            return filled > meter.width / 4;
        },
        20))
        << "the input bar does not fill: " << filled << " coloured pixels\n"
        << client->Output();
}
} // namespace
